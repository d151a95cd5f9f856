#include "ui/qt/qt_font.h"

#include <QFontDatabase>
#include <QString>

namespace sotomin::ui::qt {

QFont DesignFont(const FontDesign& design) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // Asked for a family it lacks, fontconfig would pick some face of its own; the system's sans
  // face is the designed one's nearest kin, and it carries the Cyrillic letters.
  const QString family = QString::fromStdString(design.family);
  if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
    font.setFamily(family);
  } else {
    font.setStyleHint(QFont::SansSerif);
  }
  if (design.pixelHeight > 0) {
    font.setPixelSize(design.pixelHeight);
  }
  return font;
}

}  // namespace sotomin::ui::qt
