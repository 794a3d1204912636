// The all-answers viewer's command.
#include "ui/Penmain.h"

namespace mozaran {

void TMainForm::ShowAllAnswers() {}
void TMainForm::CloseAllAnswersViewer() {}

} // namespace mozaran
