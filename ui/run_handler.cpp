#include <exception>

#include "ui/form_core.h"

namespace {

constexpr char UnknownError[] = "Неизвестная ошибка.";

}  // namespace

// In a file of its own, so that no caller inlines it: on the web the code of its callers does
// not catch exceptions.
extern "C" void ui_run_handler(sotomin::ui::Application& application,
                               void (*run)(const void* handler), const void* handler) {
  try {
    run(handler);
  } catch (const std::exception& error) {
    application.ShowException(error.what());
  } catch (...) {
    application.ShowException(UnknownError);
  }
}
