/*
 * Provides one shared pseudo-random generator for the program and picks the message-line texts
 * from two fixed tables. generator holds a Mersenne Twister that is created on first use and
 * seeded from the system clock. The Seed functions can reseed it later, either with a fixed value
 * or from the clock again. TMsgGet draws its row numbers through whatever UniformDraw it holds,
 * and MsgGet supplies the single shared instance that uses DrawProgramRandom.
 */
#include "ui/Get_msg.h"

#include <chrono>
#include <random>

namespace mozaran {

namespace {

std::uint32_t clockSeed()
{
    // The clock's tick count is cut down to 32 bits. Only the low bits survive, and that is enough
    // to vary the seed from one run to the next.
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::mt19937 &generator()
{
    // A function-local static is built on the first call, so the generator exists before any
    // seeding or drawing, whatever order those calls come in.
    static std::mt19937 g(clockSeed());
    return g;
}

} // namespace

void SeedProgramRandom(std::uint32_t seed) { generator().seed(seed); }

void SeedProgramRandomFromClock() { generator().seed(clockSeed()); }

// Returns a value from 0 to n - 1 inclusive; n = 107 gives 0..106. The distribution object is made
// fresh on each call, so draws share only the generator's state.
int DrawProgramRandom(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator()); }

// Rows 18 to 29, 31, 49 and 88 are remarks written for this program.
const std::array<const char *, TMsgGet::QuipCount> TMsgGet::QuipTable = {
    "ん．．．",
    "おっとどっこい",
    "早くするんだ！！",
    "間違ってるんじゃない？",
    "神は我を見捨てた．．．",
    "ち・ちがうーぅ！",
    "う・うしろを見ろ！",
    "金くれ・女よこせ・男いらん",
    "や・や・やっぱり",
    "あなたはだんだん眠くなる",
    "城はある。だが道がないのだ",
    "もうちょっとガンバリやー！",
    "鼻から牛乳！",
    "なんでそうなるの？",
    "わかっちゃいるけど",
    "ウーッ　ウーッ！",
    "シーシュポスの神話",
    "カムイ伝",
    "駒は黙って語らない",
    "隅から攻めてみたら？",
    "一手一手が勝負やで",
    "ひらめきは突然に",
    "まあ、お茶でも一杯",
    "角が空いとるがな",
    "その調子、その調子",
    "うーん、深いなあ",
    "パズルは人生の縮図",
    "隙間が泣いとるで",
    "まだまだ序の口や",
    "夜は長いでー",
    "四畳半のおいどん",
    "ええ形になってきた",
    "悩みのないやつ程病んでいる",
    "寂しい　それがどうした",
    "もう嫌になった？",
    "好きだといって",
    "答えは手のひらに",
    "早く寝たら",
    "あれあれ",
    "始めに言葉ありき",
    "むちゃを言うな！",
    "それはできませんよー",
    "へっへっへ",
    "なんじゃ　それ",
    "ラーメン食べたくない？",
    "アホか？",
    "絶対出来る",
    "ガンバレ　　わてがついとる",
    "うんこしたい",
    "ひと休みしよか",
    "ええ感じやなー",
    "いてもたろか",
    "かもめはかもめ！",
    "遠くから何かがやってくる",
    "じゃかましいー！",
    "あの人でけた言うとったでー",
    "ここはじっと考える",
    "パチパチパチ",
    "うわーっ！　そんな",
    "いとおかし",
    "腹がへった！！",
    "なかなか、いいセンスや！",
    "ふむふむ　ええせんいってる",
    "どひゃーーーぁ！",
    "歩く猥褻物．．．",
    "風と共に去りぬ",
    "月山",
    "現象学を知ってるかい？",
    "しんだる",
    "バカは時たまそう置くのや！",
    "まだか？",
    "ううぅ．．．ぶざま",
    "本格的パズルの神髄．．．",
    "わちゃちゃ．．．",
    "ニューロンの構築が．．",
    "暗黒物質　　時空の歪み",
    "このーータコ！",
    "げげぇぇーー！",
    "多分あんたは出来ない．．",
    "おたくはおたくでなくっちゃ",
    "ドグラマグラ",
    "そして　誰もいなくなった",
    "こんなん出来なきゃアホや！",
    "違いの分かる大人のパズル",
    "バカ！！やり直しや！！",
    "その駒の向きを変えて．．",
    "頭を冷やして考えな．．",
    "不条理の谷間を越えて．．",
    "盤面をよーく見てみ",
    "あんたの脳味噌は腐っている",
    "悩めばその分喜びも大きい！",
    "未知なる物へのあくなき探求",
    "ちょっとまって！",
    "これ　めちゃ難しいやんけー",
    "わてが　ズモどす．．",
    "ヌガペロ．．",
    "んーん　もうちょっとやのに",
    "あきらめるのはまだ早い",
    "緑の駒をああすれば．．",
    "失敗は性行？の元．．",
    "難しいパズルやなーぁ！",
    "クソー！あとちょっとで",
    "おしかったなーぁ！",
    "いつになったら出来るの？",
    "なんでできんのやろ．．",
    "もうちょっとで、できまっせ",
    "ほらほら　出来そうや！？",
};

// The five rows are drawn with equal chance through the same UniformDraw as the quips.
const std::array<const char *, TMsgGet::CongratulationCount> TMsgGet::CongratulationTable = {
    "で、できちゃったのね！",
    "おめでとう！！",
    "あんたは　えらいぃぃぃ！",
    "マンモス　うれピー！？",
    "おおっ！　でけた！",
};

namespace {

// A draw outside the table (a broken test generator) falls back to the first row.
int rowOf(const UniformDraw &draw, int n)
{
    // Only the value is checked, so a draw function that returns n, or a negative number, still
    // gives a valid row instead of reading past the array.
    const int r = draw(n);
    return (r >= 0 && r < n) ? r : 0;
}

} // namespace

// Rows are stored as UTF-8 bytes, so they are decoded as UTF-8 each time one is picked.
QString TMsgGet::PickQuip() const { return QString::fromUtf8(QuipTable[rowOf(m_draw, QuipCount)]); }

QString TMsgGet::PickCongratulation() const
{
    return QString::fromUtf8(CongratulationTable[rowOf(m_draw, CongratulationCount)]);
}

// A function-local static: it is built on the first call, using the default draw,
// DrawProgramRandom.
TMsgGet &MsgGet()
{
    static TMsgGet instance;
    return instance;
}

} // namespace mozaran
