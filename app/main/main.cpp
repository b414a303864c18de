// The program's start: the run is one TForm1, shown and closed. The computing modes never
// touch a window or a display; only the settings mode opens the dialog.
#include "app/Form1.h"
#include "geometry/EscPressed.h"
#include "platform/AppPaths.h"
#include "platform/EscKey.h"

int main(int argc, char** argv) {
  qz58::SetEscKeyReader(qz58::PlatformEscKeyDown);
  qz58::TForm1 form(qz58::ExecutablePath(), qz58::CommandLineArguments(argc, argv));
  form.FormShow();
  form.Close();
  return 0;
}
