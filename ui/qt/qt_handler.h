#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "ui/widgets.h"

namespace sotomin::ui::qt {

inline constexpr char UnknownError[] = "Неизвестная ошибка.";

// Runs the program's code from a Qt event or signal. No exception may unwind through Qt's event
// dispatch: one that escapes is shown, and the program goes on with the next event.
template <typename Action>
void Guarded(Application& application, const Action& action) {
  try {
    action();
  } catch (const std::exception& error) {
    application.ShowException(error.what());
  } catch (...) {
    application.ShowException(UnknownError);
  }
}

// Runs a handler, if one is set, guarded.
template <typename... Params, typename... Args>
void RunHandler(Application& application, const std::function<void(Params...)>& handler,
                Args&&... args) {
  if (handler) {
    Guarded(application, [&] { handler(std::forward<Args>(args)...); });
  }
}

}  // namespace sotomin::ui::qt
