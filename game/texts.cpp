/*
 * Gives each message, question and built-in name its Japanese source text, marked for translation,
 * and fills in the message arguments. messageSource picks a line's text, messageArguments turns
 * the line's fileName or row into strings, and withMessageArguments puts them in place of "%1",
 * "%2". messageText chains these with no translation. A front end can instead translate the source
 * under messageContext first and then apply the arguments. recordName fits a translated name into
 * a record, falling back to the Japanese source, and setLanguageNames does this for both built-in
 * names.
 */
#include "game/texts.h"

#include "game/quips.h"
#include "game/translatable.h"

#include "files/cp932.h"

namespace mozaran {

const char *messageSource(const MessageLine &line)
{
    switch (line.id) {
    case Message::None: return "";
    case Message::ChooseBlock: return MOZARAN_TRANSLATE_NOOP("Message", "ブロックを置く位置を＊から選択");
    case Message::ChooseX: return MOZARAN_TRANSLATE_NOOP("Message", "駒Ｘを置く位置を＊から選択");
    case Message::CannotPlace: return MOZARAN_TRANSLATE_NOOP("Message", "置けませんよ！");
    case Message::EmptyBoard: return MOZARAN_TRANSLATE_NOOP("Message", "いやーん！ 裸になっちゃう！");
    // The row indexes the quip or congratulation table. Any row outside the table, negative
    // included, falls back to entry 0 rather than reading past either end.
    case Message::Quip: return line.row >= 0 && line.row < QuipCount ? QuipTable[line.row] : QuipTable[0];
    case Message::Congratulation:
        return line.row >= 0 && line.row < CongratulationCount ? CongratulationTable[line.row] : CongratulationTable[0];
    case Message::NotComplete: return MOZARAN_TRANSLATE_NOOP("Message", "まだ完成してまへん！ ﾒﾒ");
    case Message::SameSaved: return MOZARAN_TRANSLATE_NOOP("Message", "同形が保存済みです");
    case Message::SaveFailed: return MOZARAN_TRANSLATE_NOOP("Message", "%1 に保存できません！");
    case Message::AlreadyComplete: return MOZARAN_TRANSLATE_NOOP("Message", "完成しとりますがな ﾒﾒ");
    case Message::TooFewPieces: return MOZARAN_TRANSLATE_NOOP("Message", "駒を３個以上置いて下さい！");
    case Message::Analysing: return MOZARAN_TRANSLATE_NOOP("Message", "解析中・・・");
    case Message::SameSavedByAnalysis: return MOZARAN_TRANSLATE_NOOP("Message", "同形が保存されてますよ！");
    case Message::AnalysisFinished: return MOZARAN_TRANSLATE_NOOP("Message", "解析終了しました。");
    case Message::NoSavedForms: return MOZARAN_TRANSLATE_NOOP("Message", "まだ完成形が保存されていない！");
    case Message::NoAllAnswers: return MOZARAN_TRANSLATE_NOOP("Message", "全回答ファイルがありません！");
    case Message::NoCompletion: return MOZARAN_TRANSLATE_NOOP("Message", "この形ではもう完成しません");
    case Message::PuzzleStarted: return MOZARAN_TRANSLATE_NOOP("Message", "今日のパズル！ あと%1個で完成");
    case Message::PuzzleSolved: return MOZARAN_TRANSLATE_NOOP("Message", "パズル完成！ %1分%2秒");
    case Message::PieceLocked: return MOZARAN_TRANSLATE_NOOP("Message", "その駒は動かせませんよ！");
    case Message::HintPiece: return MOZARAN_TRANSLATE_NOOP("Message", "%1 の駒でどないや？");
    case Message::PieceTakenOff: return MOZARAN_TRANSLATE_NOOP("Message", "%1 の駒を外した");
    case Message::FormFileTooLarge: return MOZARAN_TRANSLATE_NOOP("Message", "%1 がでかすぎて読めまへん！");
    }
    // Reached only when the id matches none of the cases, for example an integer cast to Message;
    // it gives the same empty text as None.
    return "";
}

// Quips and congratulations carry their own contexts. Every other id, None included, falls under
// "Message".
const char *messageContext(const MessageLine &line)
{
    switch (line.id) {
    case Message::Quip: return "Quip";
    case Message::Congratulation: return "Congratulation";
    default: return "Message";
    }
}

std::vector<std::string> messageArguments(const MessageLine &line)
{
    switch (line.id) {
    case Message::SaveFailed:
    case Message::FormFileTooLarge: return {line.fileName};
    case Message::HintPiece:
    case Message::PieceTakenOff:
        // The row indexes PieceLetters. Outside 0..PieceCount-1 the argument is an empty string,
        // so "%1" is still replaced, by nothing.
        if (line.row >= 0 && line.row < PieceCount)
            return {std::string(1, PieceLetters[line.row])};
        return {""};
    // The row is taken as a plain count, e.g. 7 gives "7".
    case Message::PuzzleStarted: return {std::to_string(line.row)};
    // The row is seconds. For example, 125 gives "2" and "5"; withMessageArguments pads the "5" to
    // "05" only when a colon stands before its mark.
    case Message::PuzzleSolved: return {std::to_string(line.row / 60), std::to_string(line.row % 60)};
    default: return {};
    }
}

std::string withMessageArguments(std::string text, const MessageLine &line)
{
    const auto args = messageArguments(line);
    // Argument i replaces only the first "%<i+1>" in the text. A mark that a translation leaves
    // out is skipped, so the argument is dropped without an error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        const auto at = text.find(mark);
        if (at == std::string::npos)
            continue;
        // A time written m:ss takes its seconds in two digits.
        const bool seconds = at > 0 && text[at - 1] == ':' && args[i].size() == 1;
        text.replace(at, mark.size(), seconds ? "0" + args[i] : args[i]);
    }
    return text;
}

// Applies no translation, so the Japanese source text is what gets filled in.
std::string messageText(const MessageLine &line) { return withMessageArguments(messageSource(line), line); }

const char *questionText(Question q)
{
    switch (q) {
    case Question::NewSet: return MOZARAN_TRANSLATE_NOOP("Question", "現在の駒組みが失われますがいいですか？");
    case Question::Quit: return MOZARAN_TRANSLATE_NOOP("Question", "もう止めちゃうの？");
    case Question::SaveForm: return MOZARAN_TRANSLATE_NOOP("Question", "完成形保存しますか？");
    case Question::SaveCompletion: return MOZARAN_TRANSLATE_NOOP("Question", "保存しますか？");
    case Question::GoOnAnalysing: return MOZARAN_TRANSLATE_NOOP("Question", "解析を続けますか");
    case Question::NewSetUnsaved: return MOZARAN_TRANSLATE_NOOP("Question", "完成形を保存していませんがいいですか？");
    }
    return "";
}

const char *defaultUserNameSource() { return MOZARAN_TRANSLATE_NOOP("Name", "ヌガペロ"); }

const char *analysisNameSource() { return MOZARAN_TRANSLATE_NOOP("Name", "Ｃｏｍ　ちゃん"); }

// The name is kept only if it is non-empty, every character fits CP932, and its CP932 bytes fit
// UserNameLength. Otherwise the Japanese source is converted instead.
UserNameBytes recordName(const std::string &translation, const char *source)
{
    // The length is measured in CP932 bytes rather than UTF-8, since a Japanese character takes
    // three bytes in UTF-8 but two in CP932.
    const std::string cp932 = utf8ToCp932(translation);
    const bool whole =
        !translation.empty() && cp932CanHold(translation) && cp932.size() <= static_cast<std::size_t>(UserNameLength);
    return makeUserName(whole ? cp932 : utf8ToCp932(source));
}

std::string translated(const Translate &translate, const char *context, const char *text)
{
    // An empty Translate means no translation, so the source text comes back unchanged.
    return translate ? translate(context, text) : std::string(text);
}

void setLanguageNames(Game &game, const Translate &translate)
{
    // Each name is looked up under NameContext, and its source is passed along as recordName's
    // fallback.
    auto name = [&](const char *source) { return recordName(translated(translate, NameContext, source), source); };
    game.setLanguageNames(name(defaultUserNameSource()), name(analysisNameSource()));
}

} // namespace mozaran
