// The automatic analysis behind BtnAuto: every completion of the player's
// partial board, each shown and offered for saving under the analysis' name.
//
// The search (core/solver.h) works on the live BoardGrid and PieceStatus and
// puts both back when it returns; the window asks its two questions in the
// completion handler, which is the only moment the run gives control back.
#include "ui/Penmain.h"

#include "core/solver.h"

namespace mozaran {

namespace {

const QString AlreadyCompleteText = QStringLiteral("完成しとりますがな ﾒﾒ");
const QString TooFewPiecesText = QStringLiteral("駒を３個以上置いて下さい！");
const QString AnalysingText = QStringLiteral("解析中・・・");
const QString SaveQuestion = QStringLiteral("保存しますか？");
const QString AlreadySavedText = QStringLiteral("同形が保存されてますよ！");
const QString GoOnQuestion = QStringLiteral("解析を続けますか");
const QString FinishedText = QStringLiteral("解析終了しました。");

constexpr int MinimumPlacedForAnalysis = 3;

} // namespace

void TMainForm::RunAnalysis()
{
    if (PlacedCount >= PalettePieceCount) {
        prompter().beep();
        ShowMessage(AlreadyCompleteText);
        return;
    }
    if (PlacedCount < MinimumPlacedForAnalysis) {
        prompter().beep();
        ShowMessage(TooFewPiecesText);
        return;
    }
    ShowMessage(AnalysingText);

    const std::uint8_t placedCount = PlacedCount;

    SolverFound = false;
    AnalysisSearch search(BoardGrid, PieceStatus, [this](const mozaran::BoardGrid &) {
        RedrawBoard();
        SolverFound = true;
        if (prompter().askYesNo(this, SaveQuestion)) {
            SavedBySolver = true;
            // A file that broke off while being read has been reported; nothing is appended.
            if (FindSameForm()) {
                if (SameFound)
                    ShowMessage(AlreadySavedText);
                else
                    AppendForm();
            }
        }
        if (!prompter().askYesNo(this, GoOnQuestion))
            return CompletionAnswer::Stop;
        SolverFound = false;
        ClearMessage();
        return CompletionAnswer::GoOn;
    });
    search.run();

    prompter().beep();
    ShowMessage(FinishedText);
    PlacedCount = placedCount;
    RedrawBoard();
    SavedBySolver = false;
    SolverFound = false;
}

} // namespace mozaran
