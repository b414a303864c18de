// The program's start: the run is one TForm1, shown and closed. The computing modes never
// touch a window or a display; only the settings mode opens the dialog.
#include <exception>

#include "app/run/Form1.h"
#include "geometry/EscPressed.h"
#include "platform/AppPaths.h"
#include "platform/EscKey.h"

int main(int argc, char** argv) {
  qz58::SetEscKeyReader(qz58::PlatformEscKeyDown);
  try {
    qz58::TForm1 form(qz58::ExecutablePath(), qz58::CommandLineArguments(argc, argv));
    try {
      form.FormShow();
    } catch (const std::exception&) {
      // A failure before a mode routine ran (out of memory while reading the exchange file and
      // the like): nothing was set to be written back, so the files stay as they were.
    }
    form.Close();
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}
