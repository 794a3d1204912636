/*
 * Holds the remark tables of the message line and the one shared Mersenne Twister that draws their
 * rows. The generator lives in a function-local static, built on its first use with a clock seed.
 * SeedProgramRandom and SeedProgramRandomFromClock reseed that same object, so after a fixed seed
 * the following sequence of draws repeats. DrawProgramRandom turns the generator into a uniform
 * row, and RectangleGame passes QuipCount or CongratulationCount as the bound, so the row it gets
 * indexes QuipTable or CongratulationTable.
 */
#include "game/quips.h"

#include "game/translatable.h"

#include <chrono>
#include <random>

namespace mozaran {

namespace {

// Takes the system clock's tick count since its epoch and keeps only its low 32 bits through the
// unsigned conversion. The length of a tick depends on the library, and two seeds taken within one
// tick are equal.
std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// One generator for the whole program. C++ initializes the static once, on the first call, so the
// clock seed is taken then and not at program start.
std::mt19937 &generator()
{
    static std::mt19937 g(clockSeed());
    return g;
}

} // namespace

// Restarts the sequence: after the same seed, the same calls to DrawProgramRandom give the same
// rows, which lets tests fix the remarks.
void SeedProgramRandom(std::uint32_t seed) { generator().seed(seed); }

// Takes a fresh clock seed, so a new game window does not continue the sequence of the one before.
void SeedProgramRandomFromClock() { generator().seed(clockSeed()); }

// n must be at least 1, because the range 0..n-1 is empty for n = 0. For n = 5 the result is one
// of 0 to 4, each equally likely. A new distribution object on each call keeps no state between
// draws.
int DrawProgramRandom(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator()); }

// Rows 18 to 29, 31, 49 and 88 are remarks written for this program.
const std::array<const char *, QuipCount> QuipTable = {
    MOZARAN_TRANSLATE_NOOP("Quip", "ん．．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "おっとどっこい"),
    MOZARAN_TRANSLATE_NOOP("Quip", "早くするんだ！！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "間違ってるんじゃない？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "神は我を見捨てた．．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ち・ちがうーぅ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "う・うしろを見ろ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "金くれ・女よこせ・男いらん"),
    MOZARAN_TRANSLATE_NOOP("Quip", "や・や・やっぱり"),
    MOZARAN_TRANSLATE_NOOP("Quip", "あなたはだんだん眠くなる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "城はある。だが道がないのだ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "もうちょっとガンバリやー！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "鼻から牛乳！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "なんでそうなるの？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "わかっちゃいるけど"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ウーッ　ウーッ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "シーシュポスの神話"),
    MOZARAN_TRANSLATE_NOOP("Quip", "カムイ伝"),
    MOZARAN_TRANSLATE_NOOP("Quip", "駒は黙って語らない"),
    MOZARAN_TRANSLATE_NOOP("Quip", "隅から攻めてみたら？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "一手一手が勝負やで"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ひらめきは突然に"),
    MOZARAN_TRANSLATE_NOOP("Quip", "まあ、お茶でも一杯"),
    MOZARAN_TRANSLATE_NOOP("Quip", "角が空いとるがな"),
    MOZARAN_TRANSLATE_NOOP("Quip", "その調子、その調子"),
    MOZARAN_TRANSLATE_NOOP("Quip", "うーん、深いなあ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "パズルは人生の縮図"),
    MOZARAN_TRANSLATE_NOOP("Quip", "隙間が泣いとるで"),
    MOZARAN_TRANSLATE_NOOP("Quip", "まだまだ序の口や"),
    MOZARAN_TRANSLATE_NOOP("Quip", "夜は長いでー"),
    MOZARAN_TRANSLATE_NOOP("Quip", "四畳半のおいどん"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ええ形になってきた"),
    MOZARAN_TRANSLATE_NOOP("Quip", "悩みのないやつ程病んでいる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "寂しい　それがどうした"),
    MOZARAN_TRANSLATE_NOOP("Quip", "もう嫌になった？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "好きだといって"),
    MOZARAN_TRANSLATE_NOOP("Quip", "答えは手のひらに"),
    MOZARAN_TRANSLATE_NOOP("Quip", "早く寝たら"),
    MOZARAN_TRANSLATE_NOOP("Quip", "あれあれ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "始めに言葉ありき"),
    MOZARAN_TRANSLATE_NOOP("Quip", "むちゃを言うな！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "それはできませんよー"),
    MOZARAN_TRANSLATE_NOOP("Quip", "へっへっへ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "なんじゃ　それ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ラーメン食べたくない？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "アホか？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "絶対出来る"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ガンバレ　　わてがついとる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "うんこしたい"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ひと休みしよか"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ええ感じやなー"),
    MOZARAN_TRANSLATE_NOOP("Quip", "いてもたろか"),
    MOZARAN_TRANSLATE_NOOP("Quip", "かもめはかもめ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "遠くから何かがやってくる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "じゃかましいー！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "あの人でけた言うとったでー"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ここはじっと考える"),
    MOZARAN_TRANSLATE_NOOP("Quip", "パチパチパチ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "うわーっ！　そんな"),
    MOZARAN_TRANSLATE_NOOP("Quip", "いとおかし"),
    MOZARAN_TRANSLATE_NOOP("Quip", "腹がへった！！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "なかなか、いいセンスや！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ふむふむ　ええせんいってる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "どひゃーーーぁ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "歩く猥褻物．．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "風と共に去りぬ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "月山"),
    MOZARAN_TRANSLATE_NOOP("Quip", "現象学を知ってるかい？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "しんだる"),
    MOZARAN_TRANSLATE_NOOP("Quip", "バカは時たまそう置くのや！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "まだか？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ううぅ．．．ぶざま"),
    MOZARAN_TRANSLATE_NOOP("Quip", "本格的パズルの神髄．．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "わちゃちゃ．．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ニューロンの構築が．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "暗黒物質　　時空の歪み"),
    MOZARAN_TRANSLATE_NOOP("Quip", "このーータコ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "げげぇぇーー！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "多分あんたは出来ない．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "おたくはおたくでなくっちゃ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ドグラマグラ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "そして　誰もいなくなった"),
    MOZARAN_TRANSLATE_NOOP("Quip", "こんなん出来なきゃアホや！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "違いの分かる大人のパズル"),
    MOZARAN_TRANSLATE_NOOP("Quip", "バカ！！やり直しや！！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "その駒の向きを変えて．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "頭を冷やして考えな．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "不条理の谷間を越えて．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "盤面をよーく見てみ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "あんたの脳味噌は腐っている"),
    MOZARAN_TRANSLATE_NOOP("Quip", "悩めばその分喜びも大きい！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "未知なる物へのあくなき探求"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ちょっとまって！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "これ　めちゃ難しいやんけー"),
    MOZARAN_TRANSLATE_NOOP("Quip", "わてが　ズモどす．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ヌガペロ．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "んーん　もうちょっとやのに"),
    MOZARAN_TRANSLATE_NOOP("Quip", "あきらめるのはまだ早い"),
    MOZARAN_TRANSLATE_NOOP("Quip", "緑の駒をああすれば．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "失敗は性行？の元．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "難しいパズルやなーぁ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "クソー！あとちょっとで"),
    MOZARAN_TRANSLATE_NOOP("Quip", "おしかったなーぁ！"),
    MOZARAN_TRANSLATE_NOOP("Quip", "いつになったら出来るの？"),
    MOZARAN_TRANSLATE_NOOP("Quip", "なんでできんのやろ．．"),
    MOZARAN_TRANSLATE_NOOP("Quip", "もうちょっとで、できまっせ"),
    MOZARAN_TRANSLATE_NOOP("Quip", "ほらほら　出来そうや！？"),
};

// Rows drawn after a placement that completes the board, other than the one that solves a puzzle.
// As with QuipTable, the rows must match the declared size: more initializers than
// CongratulationCount do not compile, and fewer leave the remaining entries as null pointers that
// a drawn row could reach.
const std::array<const char *, CongratulationCount> CongratulationTable = {
    MOZARAN_TRANSLATE_NOOP("Congratulation", "で、できちゃったのね！"),
    MOZARAN_TRANSLATE_NOOP("Congratulation", "おめでとう！！"),
    MOZARAN_TRANSLATE_NOOP("Congratulation", "あんたは　えらいぃぃぃ！"),
    MOZARAN_TRANSLATE_NOOP("Congratulation", "マンモス　うれピー！？"),
    MOZARAN_TRANSLATE_NOOP("Congratulation", "おおっ！　でけた！"),
};

} // namespace mozaran
