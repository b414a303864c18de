// The Qt 6 Widgets backend. The QApplication is created only when the settings dialog opens,
// so the computing modes never need a display.
#include <QApplication>
#include <QColorDialog>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <memory>

#include "platform/ui/UiBackend.h"
#include "platform/ui/qt/QtConvert.h"
#include "platform/ui/qt/QtDisplayChoice.h"
#include "platform/ui/qt/QtFormWindow.h"

namespace qz58::ui {

namespace {

class QtUiBackend : public UiBackend {
 public:
  QtUiBackend() {
    if (QCoreApplication::instance()) return;
    // Qt keeps argc and argv for the application's lifetime.
    static int argc = 1;
    static char name[] = "qz58";
    static char* argv[] = {name, nullptr};
    // The layout is drawn in pixels and is not scaled with the screen's resolution, unless
    // the user asks Qt for a scale.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING") &&
        qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
      qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    ownedApplication_ = std::make_unique<QApplication>(argc, argv);
    // The same look on every desktop, close to the dialog's classic one.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
      QApplication::setStyle(style);
    }
    // The program speaks Japanese whatever the locale; so do Qt's own dialogs (the colour
    // dialog) where Qt's translations are installed.
    if (translator_.load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(&translator_);
    }
  }

  ModalResult ShowModal(Form& form) override {
    QtFormWindow window(form);
    return window.Run();
  }

  bool ChooseColor(Color& color) override {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
  }

 private:
  // Outlives the application it is installed in.
  QTranslator translator_;
  std::unique_ptr<QApplication> ownedApplication_;
};

// Qt ends the process when its platform cannot connect, so the platform is chosen here from
// what answers, and nothing is started when nothing does.
bool DisplayAvailable() {
  const std::optional<std::string> platform = ChooseQtPlatform(CurrentDisplayState());
  if (!platform) return false;
  qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
  return true;
}

}  // namespace

std::unique_ptr<UiBackend> CreateUiBackend() {
  QCoreApplication* existing = QCoreApplication::instance();
  if (existing && !qobject_cast<QApplication*>(existing)) return nullptr;
  if (!existing && !DisplayAvailable()) return nullptr;
  return std::make_unique<QtUiBackend>();
}

}  // namespace qz58::ui
