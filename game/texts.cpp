#include "game/texts.h"

#include "game/quips.h"

namespace mozaran {

std::string messageText(const MessageLine &line)
{
    switch (line.id) {
    case Message::None:
        return {};
    case Message::ChooseBlock:
        return "ブロックを置く位置を＊から選択";
    case Message::ChooseX:
        return "駒Ｘを置く位置を＊から選択";
    case Message::CannotPlace:
        return "置けませんよ！";
    case Message::EmptyBoard:
        return "いやーん！ 裸になっちゃう！";
    case Message::Quip:
        return line.row >= 0 && line.row < QuipCount ? QuipTable[line.row] : QuipTable[0];
    case Message::Congratulation:
        return line.row >= 0 && line.row < CongratulationCount ? CongratulationTable[line.row]
                                                                : CongratulationTable[0];
    case Message::NotComplete:
        return "まだ完成してまへん！ ﾒﾒ";
    case Message::SameSaved:
        return "同形が保存済みです";
    case Message::SaveFailed:
        return line.fileName + " に保存できません！";
    case Message::AlreadyComplete:
        return "完成しとりますがな ﾒﾒ";
    case Message::TooFewPieces:
        return "駒を３個以上置いて下さい！";
    case Message::Analysing:
        return "解析中・・・";
    case Message::SameSavedByAnalysis:
        return "同形が保存されてますよ！";
    case Message::AnalysisFinished:
        return "解析終了しました。";
    case Message::NoSavedForms:
        return "まだ完成形が保存されていない！";
    case Message::NoAllAnswers:
        return "全回答ファイルがありません！";
    case Message::NoCompletion:
        return "この形ではもう完成しません";
    }
    return {};
}

const char *questionText(Question q)
{
    switch (q) {
    case Question::NewSet:
        return "現在の駒組みが失われますがいいですか？";
    case Question::Quit:
        return "もう止めちゃうの？";
    case Question::SaveForm:
        return "完成形保存しますか？";
    case Question::SaveCompletion:
        return "保存しますか？";
    case Question::GoOnAnalysing:
        return "解析を続けますか";
    }
    return "";
}

} // namespace mozaran
