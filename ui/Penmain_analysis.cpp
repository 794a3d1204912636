// The automatic analysis behind BtnAuto.
#include "ui/Penmain.h"

namespace mozaran {

void TMainForm::RunAnalysis() {}

} // namespace mozaran
