<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Congratulation</name>
    <message>
        <source>で、できちゃったのね！</source>
        <translation>Y-you actually did it!</translation>
    </message>
    <message>
        <source>おめでとう！！</source>
        <translation>Congratulations!!</translation>
    </message>
    <message>
        <source>あんたは&#x3000;えらいぃぃぃ！</source>
        <translation>You&apos;re a geniu-u-us!</translation>
    </message>
    <message>
        <source>マンモス&#x3000;うれピー！？</source>
        <translation>Happy happy, joy joy!</translation>
    </message>
    <message>
        <source>おおっ！&#x3000;でけた！</source>
        <translation>Whoa! We did it!</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>ブロックを置く位置を＊から選択</source>
        <translation>Click a star to place the block</translation>
    </message>
    <message>
        <source>駒Ｘを置く位置を＊から選択</source>
        <translation>Click a star to place the X</translation>
    </message>
    <message>
        <source>置けませんよ！</source>
        <translation>It won&apos;t fit there!</translation>
    </message>
    <message>
        <source>いやーん！ 裸になっちゃう！</source>
        <translation>Nothing left to take back!</translation>
    </message>
    <message>
        <source>まだ完成してまへん！ ﾒﾒ</source>
        <translation>Not finished yet! Tsk, tsk.</translation>
    </message>
    <message>
        <source>同形が保存済みです</source>
        <translation>This solution is already saved</translation>
    </message>
    <message>
        <source>%1 に保存できません！</source>
        <translation>Can&apos;t save to %1!</translation>
    </message>
    <message>
        <source>完成しとりますがな ﾒﾒ</source>
        <translation>It&apos;s already solved! Tsk, tsk.</translation>
    </message>
    <message>
        <source>駒を３個以上置いて下さい！</source>
        <translation>Place at least 3 pieces first!</translation>
    </message>
    <message>
        <source>解析中・・・</source>
        <translation>Analyzing...</translation>
    </message>
    <message>
        <source>同形が保存されてますよ！</source>
        <translation>That solution is already saved!</translation>
    </message>
    <message>
        <source>解析終了しました。</source>
        <translation>Analysis finished.</translation>
    </message>
    <message>
        <source>まだ完成形が保存されていない！</source>
        <translation>No solutions saved yet!</translation>
    </message>
    <message>
        <source>全回答ファイルがありません！</source>
        <translation>The solution catalog is missing!</translation>
    </message>
    <message>
        <source>この形ではもう完成しません</source>
        <translation>Dead end: no solution from here</translation>
    </message>
    <message>
        <source>今日のパズル！ あと%1個で完成</source>
        <translation>Daily puzzle: %1 pieces to go</translation>
    </message>
    <message>
        <source>パズル完成！ %1分%2秒</source>
        <translation>Puzzle solved in %1:%2!</translation>
    </message>
    <message>
        <source>その駒は動かせませんよ！</source>
        <translation>That piece stays put!</translation>
    </message>
    <message>
        <source>%1 の駒でどないや？</source>
        <translation>How about the %1 piece?</translation>
    </message>
    <message>
        <source>%1 の駒を外した</source>
        <translation>Took the %1 piece off</translation>
    </message>
    <message>
        <source>%1 がでかすぎて読めまへん！</source>
        <translation>%1 is far too big to read!</translation>
    </message>
</context>
<context>
    <name>Name</name>
    <message>
        <source>ヌガペロ</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Ｃｏｍ&#x3000;ちゃん</source>
        <translation>Robo-Pal</translation>
    </message>
</context>
<context>
    <name>Question</name>
    <message>
        <source>現在の駒組みが失われますがいいですか？</source>
        <translation>The pieces on the board will be lost. Go ahead?</translation>
    </message>
    <message>
        <source>もう止めちゃうの？</source>
        <translation>Quit Mozaran?</translation>
    </message>
    <message>
        <source>完成形保存しますか？</source>
        <translation>Save this solution?</translation>
    </message>
    <message>
        <source>保存しますか？</source>
        <translation>Save this solution?</translation>
    </message>
    <message>
        <source>解析を続けますか</source>
        <translation>Keep analyzing?</translation>
    </message>
    <message>
        <source>完成形を保存していませんがいいですか？</source>
        <translation>This solution has not been saved. Clear the board anyway?</translation>
    </message>
</context>
<context>
    <name>Quip</name>
    <message>
        <source>ん．．．</source>
        <translation>Hmm...</translation>
    </message>
    <message>
        <source>おっとどっこい</source>
        <translation>Whoa there, not so fast!</translation>
    </message>
    <message>
        <source>早くするんだ！！</source>
        <translation>Hurry it up!!</translation>
    </message>
    <message>
        <source>間違ってるんじゃない？</source>
        <translation>Hmm, interesting choice...</translation>
    </message>
    <message>
        <source>神は我を見捨てた．．．</source>
        <translation>The gods have forsaken me...</translation>
    </message>
    <message>
        <source>ち・ちがうーぅ！</source>
        <translation>N-n-nooo... oh wait, that works!</translation>
    </message>
    <message>
        <source>う・うしろを見ろ！</source>
        <translation>L-l-look behind you!</translation>
    </message>
    <message>
        <source>金くれ・女よこせ・男いらん</source>
        <translation>Money! Fame! Snacks! In that order.</translation>
    </message>
    <message>
        <source>や・や・やっぱり</source>
        <translation>I-i-i knew it!</translation>
    </message>
    <message>
        <source>あなたはだんだん眠くなる</source>
        <translation>You are getting very sleepy...</translation>
    </message>
    <message>
        <source>城はある。だが道がないのだ</source>
        <translation>I can see the goal. Where&apos;s the road?</translation>
    </message>
    <message>
        <source>もうちょっとガンバリやー！</source>
        <translation>Keep at it, just a bit more!</translation>
    </message>
    <message>
        <source>鼻から牛乳！</source>
        <translation>Milk came out of my nose!</translation>
    </message>
    <message>
        <source>なんでそうなるの？</source>
        <translation>How did THAT happen?</translation>
    </message>
    <message>
        <source>わかっちゃいるけど</source>
        <translation>I know, I know, but...</translation>
    </message>
    <message>
        <source>ウーッ&#x3000;ウーッ！</source>
        <translation>Wee-oo! Wee-oo!</translation>
    </message>
    <message>
        <source>シーシュポスの神話</source>
        <translation>Roll that boulder, Sisyphus!</translation>
    </message>
    <message>
        <source>カムイ伝</source>
        <translation>This is turning into an epic saga.</translation>
    </message>
    <message>
        <source>駒は黙って語らない</source>
        <translation>The pieces aren&apos;t talking.</translation>
    </message>
    <message>
        <source>隅から攻めてみたら？</source>
        <translation>Try the corners first?</translation>
    </message>
    <message>
        <source>一手一手が勝負やで</source>
        <translation>Every move counts, pal.</translation>
    </message>
    <message>
        <source>ひらめきは突然に</source>
        <translation>Inspiration strikes out of the blue.</translation>
    </message>
    <message>
        <source>まあ、お茶でも一杯</source>
        <translation>How about a nice cup of tea?</translation>
    </message>
    <message>
        <source>角が空いとるがな</source>
        <translation>That corner&apos;s still empty!</translation>
    </message>
    <message>
        <source>その調子、その調子</source>
        <translation>That&apos;s it, keep it up!</translation>
    </message>
    <message>
        <source>うーん、深いなあ</source>
        <translation>Hmm, deep stuff.</translation>
    </message>
    <message>
        <source>パズルは人生の縮図</source>
        <translation>Puzzles are life in miniature.</translation>
    </message>
    <message>
        <source>隙間が泣いとるで</source>
        <translation>That gap is crying for help.</translation>
    </message>
    <message>
        <source>まだまだ序の口や</source>
        <translation>This is only the warm-up.</translation>
    </message>
    <message>
        <source>夜は長いでー</source>
        <translation>The night is young!</translation>
    </message>
    <message>
        <source>四畳半のおいどん</source>
        <translation>Just me, alone in my tiny room...</translation>
    </message>
    <message>
        <source>ええ形になってきた</source>
        <translation>It&apos;s shaping up nicely.</translation>
    </message>
    <message>
        <source>悩みのないやつ程病んでいる</source>
        <translation>No worries? Now that&apos;s worrying.</translation>
    </message>
    <message>
        <source>寂しい&#x3000;それがどうした</source>
        <translation>Lonely? So what.</translation>
    </message>
    <message>
        <source>もう嫌になった？</source>
        <translation>Need a breather?</translation>
    </message>
    <message>
        <source>好きだといって</source>
        <translation>Say you love me.</translation>
    </message>
    <message>
        <source>答えは手のひらに</source>
        <translation>The answer is in your hands.</translation>
    </message>
    <message>
        <source>早く寝たら</source>
        <translation>Maybe sleep on it?</translation>
    </message>
    <message>
        <source>あれあれ</source>
        <translation>Oh dear, oh dear.</translation>
    </message>
    <message>
        <source>始めに言葉ありき</source>
        <translation>In the beginning was the Word.</translation>
    </message>
    <message>
        <source>むちゃを言うな！</source>
        <translation>Well, I didn&apos;t see that coming!</translation>
    </message>
    <message>
        <source>それはできませんよー</source>
        <translation>Oh-ho-ho-o-o!</translation>
    </message>
    <message>
        <source>へっへっへ</source>
        <translation>Heh heh heh.</translation>
    </message>
    <message>
        <source>なんじゃ&#x3000;それ</source>
        <translation>Well, what have we here?</translation>
    </message>
    <message>
        <source>ラーメン食べたくない？</source>
        <translation>Anyone up for ramen?</translation>
    </message>
    <message>
        <source>アホか？</source>
        <translation>There? How daring!</translation>
    </message>
    <message>
        <source>絶対出来る</source>
        <translation>You can do this. Really.</translation>
    </message>
    <message>
        <source>ガンバレ&#x3000;&#x3000;わてがついとる</source>
        <translation>Go for it, I&apos;ve got your back!</translation>
    </message>
    <message>
        <source>うんこしたい</source>
        <translation>Hold on, I need a snack.</translation>
    </message>
    <message>
        <source>ひと休みしよか</source>
        <translation>Shall we take a break?</translation>
    </message>
    <message>
        <source>ええ感じやなー</source>
        <translation>Lookin&apos; good!</translation>
    </message>
    <message>
        <source>いてもたろか</source>
        <translation>Oh, it&apos;s on now!</translation>
    </message>
    <message>
        <source>かもめはかもめ！</source>
        <translation>A piece is a piece is a piece!</translation>
    </message>
    <message>
        <source>遠くから何かがやってくる</source>
        <translation>Something is coming from afar...</translation>
    </message>
    <message>
        <source>じゃかましいー！</source>
        <translation>Shh, I&apos;m thinking!</translation>
    </message>
    <message>
        <source>あの人でけた言うとったでー</source>
        <translation>Word is, someone else solved it!</translation>
    </message>
    <message>
        <source>ここはじっと考える</source>
        <translation>Time to think real hard.</translation>
    </message>
    <message>
        <source>パチパチパチ</source>
        <translation>Clap clap clap!</translation>
    </message>
    <message>
        <source>うわーっ！&#x3000;そんな</source>
        <translation>Whaaat?! No way!</translation>
    </message>
    <message>
        <source>いとおかし</source>
        <translation>Most delightful, forsooth.</translation>
    </message>
    <message>
        <source>腹がへった！！</source>
        <translation>I&apos;m starving!!</translation>
    </message>
    <message>
        <source>なかなか、いいセンスや！</source>
        <translation>Ooh, you&apos;ve got taste!</translation>
    </message>
    <message>
        <source>ふむふむ&#x3000;ええせんいってる</source>
        <translation>Mm-hm, you&apos;re on the right track.</translation>
    </message>
    <message>
        <source>どひゃーーーぁ！</source>
        <translation>Yowzaaa!</translation>
    </message>
    <message>
        <source>歩く猥褻物．．．</source>
        <translation>Shocking, simply shocking...</translation>
    </message>
    <message>
        <source>風と共に去りぬ</source>
        <translation>Gone with the wind...</translation>
    </message>
    <message>
        <source>月山</source>
        <translation>What a mountain to climb.</translation>
    </message>
    <message>
        <source>現象学を知ってるかい？</source>
        <translation>Ever heard of phenomenology?</translation>
    </message>
    <message>
        <source>しんだる</source>
        <translation>That&apos;s it, I&apos;m done for!</translation>
    </message>
    <message>
        <source>バカは時たまそう置くのや！</source>
        <translation>Bold move. Very bold.</translation>
    </message>
    <message>
        <source>まだか？</source>
        <translation>Are we there yet?</translation>
    </message>
    <message>
        <source>ううぅ．．．ぶざま</source>
        <translation>Ooh... very avant-garde.</translation>
    </message>
    <message>
        <source>本格的パズルの神髄．．．</source>
        <translation>The very soul of a real puzzle...</translation>
    </message>
    <message>
        <source>わちゃちゃ．．．</source>
        <translation>Whoopsie-daisy...</translation>
    </message>
    <message>
        <source>ニューロンの構築が．．</source>
        <translation>My neurons are rewiring...</translation>
    </message>
    <message>
        <source>暗黒物質&#x3000;&#x3000;時空の歪み</source>
        <translation>Dark matter. Warped spacetime.</translation>
    </message>
    <message>
        <source>このーータコ！</source>
        <translation>Why, you sly fox!</translation>
    </message>
    <message>
        <source>げげぇぇーー！</source>
        <translation>Gaaah!</translation>
    </message>
    <message>
        <source>多分あんたは出来ない．．</source>
        <translation>Bet you can&apos;t... prove me wrong!</translation>
    </message>
    <message>
        <source>おたくはおたくでなくっちゃ</source>
        <translation>A nerd&apos;s gotta nerd.</translation>
    </message>
    <message>
        <source>ドグラマグラ</source>
        <translation>Hocus-pocus, abracadabra!</translation>
    </message>
    <message>
        <source>そして&#x3000;誰もいなくなった</source>
        <translation>And then there were none.</translation>
    </message>
    <message>
        <source>こんなん出来なきゃアホや！</source>
        <translation>Easy as pie... right? Right?</translation>
    </message>
    <message>
        <source>違いの分かる大人のパズル</source>
        <translation>A puzzle for the discerning adult.</translation>
    </message>
    <message>
        <source>バカ！！やり直しや！！</source>
        <translation>Whoa!! Didn&apos;t see that one coming!!</translation>
    </message>
    <message>
        <source>その駒の向きを変えて．．</source>
        <translation>Try turning that piece...</translation>
    </message>
    <message>
        <source>頭を冷やして考えな．．</source>
        <translation>Cool down and think it over...</translation>
    </message>
    <message>
        <source>不条理の谷間を越えて．．</source>
        <translation>Across the valley of the absurd...</translation>
    </message>
    <message>
        <source>盤面をよーく見てみ</source>
        <translation>Take a good long look at the board.</translation>
    </message>
    <message>
        <source>あんたの脳味噌は腐っている</source>
        <translation>My brain just went on vacation...</translation>
    </message>
    <message>
        <source>悩めばその分喜びも大きい！</source>
        <translation>More agony, more joy!</translation>
    </message>
    <message>
        <source>未知なる物へのあくなき探求</source>
        <translation>An endless quest for the unknown.</translation>
    </message>
    <message>
        <source>ちょっとまって！</source>
        <translation>Wait a sec!</translation>
    </message>
    <message>
        <source>これ&#x3000;めちゃ難しいやんけー</source>
        <translation>This one&apos;s crazy hard!</translation>
    </message>
    <message>
        <source>わてが&#x3000;ズモどす．．</source>
        <translation>Your puzzle pal, at your service...</translation>
    </message>
    <message>
        <source>ヌガペロ．．</source>
        <translation>Doo-dee-doo...</translation>
    </message>
    <message>
        <source>んーん&#x3000;もうちょっとやのに</source>
        <translation>Mmm, so close...</translation>
    </message>
    <message>
        <source>あきらめるのはまだ早い</source>
        <translation>Don&apos;t give up just yet.</translation>
    </message>
    <message>
        <source>緑の駒をああすれば．．</source>
        <translation>If only the green one went there...</translation>
    </message>
    <message>
        <source>失敗は性行？の元．．</source>
        <translation>Failure breeds success. Allegedly.</translation>
    </message>
    <message>
        <source>難しいパズルやなーぁ！</source>
        <translation>What a tough puzzle!</translation>
    </message>
    <message>
        <source>クソー！あとちょっとで</source>
        <translation>Dang! Almost had it!</translation>
    </message>
    <message>
        <source>おしかったなーぁ！</source>
        <translation>Ooh, that was close!</translation>
    </message>
    <message>
        <source>いつになったら出来るの？</source>
        <translation>Finish line, where are you?</translation>
    </message>
    <message>
        <source>なんでできんのやろ．．</source>
        <translation>Why won&apos;t it work...</translation>
    </message>
    <message>
        <source>もうちょっとで、できまっせ</source>
        <translation>You&apos;re nearly there, trust me.</translation>
    </message>
    <message>
        <source>ほらほら&#x3000;出来そうや！？</source>
        <translation>See? You&apos;ve almost got it!</translation>
    </message>
</context>
<context>
    <name>mozaran::HelpWindow</name>
    <message>
        <source>モザラン ヘルプ</source>
        <translation>Mozaran Help</translation>
    </message>
</context>
<context>
    <name>mozaran::RecordViewer</name>
    <message>
        <source>閉る(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_01</source>
        <translation>Saved: Position 1</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_01</source>
        <translation>Solutions: Position 1</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_02</source>
        <translation>Saved: Position 2</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_02</source>
        <translation>Solutions: Position 2</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_03</source>
        <translation>Saved: Position 3</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_03</source>
        <translation>Solutions: Position 3</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_04</source>
        <translation>Saved: Position 4</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_04</source>
        <translation>Solutions: Position 4</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_05</source>
        <translation>Saved: Position 5</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_05</source>
        <translation>Solutions: Position 5</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_06</source>
        <translation>Saved: Position 6</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_06</source>
        <translation>Solutions: Position 6</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_07</source>
        <translation>Saved: Position 7</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_07</source>
        <translation>Solutions: Position 7</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_08</source>
        <translation>Saved: Position 8</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_08</source>
        <translation>Solutions: Position 8</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_09</source>
        <translation>Saved: Position 9</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_09</source>
        <translation>Solutions: Position 9</translation>
    </message>
    <message>
        <source>完成形閲覧 KAZMO_10</source>
        <translation>Saved: Position 10</translation>
    </message>
    <message>
        <source>全解答閲覧 KAZMO_10</source>
        <translation>Solutions: Position 10</translation>
    </message>
</context>
<context>
    <name>mozaran::TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>モザラン VIRUDU32.EXE</source>
        <translation>Mozaran</translation>
    </message>
    <message>
        <source>© 2026 モザラン開発チーム</source>
        <translation>© 2026 The Mozaran team</translation>
    </message>
    <message>
        <source>パズルファンに捧ぐ</source>
        <translation>Dedicated to puzzle fans</translation>
    </message>
</context>
<context>
    <name>mozaran::TMainForm</name>
    <message>
        <source>名前が長すぎますよ！</source>
        <translation>That name is too long!</translation>
    </message>
    <message>
        <source>対角反転</source>
        <translation>Flip along the diagonal</translation>
    </message>
    <message>
        <source>設定ファイルを保存できませんでした。</source>
        <translation>The settings file could not be saved.</translation>
    </message>
    <message>
        <source>ブロック配置場所選択</source>
        <translation>Choose the block position</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>自動解析</source>
        <translation>Analyze automatically</translation>
    </message>
    <message>
        <source>作成者名変更</source>
        <translation>Change your name</translation>
    </message>
    <message>
        <source>完成形保存</source>
        <translation>Save this solution</translation>
    </message>
    <message>
        <source>完成形閲覧</source>
        <translation>Browse saved solutions</translation>
    </message>
    <message>
        <source>初期表示</source>
        <translation>Clear the board</translation>
    </message>
    <message>
        <source>前に置いた駒削除</source>
        <translation>Take back the last piece</translation>
    </message>
    <message>
        <source>アプリ終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>全回答閲覧</source>
        <translation>Browse all solutions</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>完成形保存(&amp;S)...</source>
        <translation>&amp;Save Solution...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>完成形閲覧(&amp;L)...</source>
        <translation>Saved So&amp;lutions...</translation>
    </message>
    <message>
        <source>盤のクリア(&amp;C)...</source>
        <translation>&amp;Clear the Board...</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ブロック配置場所選択(&amp;R)...</source>
        <translation>Choose Block &amp;Position...</translation>
    </message>
    <message>
        <source>ユーザー名変更(&amp;N)...</source>
        <translation>Change Your &amp;Name...</translation>
    </message>
    <message>
        <source>言語(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)...             F1</source>
        <translation>&amp;Contents...	F1</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>モザラン VIRUDU32.EXE</source>
        <translation>Mozaran</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>完成形ファイルを読めませんでした。</source>
        <translation>The saved solutions could not be read.</translation>
    </message>
    <message>
        <source>駒方向選択</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>%1 の駒</source>
        <translation>%1 piece</translation>
    </message>
    <message>
        <source>達成状況(&amp;P)...</source>
        <translation>&amp;Progress...</translation>
    </message>
    <message>
        <source>今日のパズル(&amp;T)...</source>
        <translation>&amp;Daily Puzzle...</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>行き詰まり警告(&amp;W)</source>
        <translation>Dead-End &amp;Warning</translation>
    </message>
    <message>
        <source>大きく(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>小さく(&amp;D)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>元の大きさ(&amp;O)</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>大きさ(&amp;S)</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>保存しました</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>パズルをやり直す(&amp;R)</source>
        <translation>&amp;Restart the Puzzle</translation>
    </message>
    <message>
        <source>途中の盤を残す(&amp;K)</source>
        <translation>&amp;Keep an Unfinished Board</translation>
    </message>
    <message>
        <source>原作どおり</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>自動解析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>今日のパズル %1 %2</source>
        <translation>Daily puzzle %1, %2</translation>
    </message>
    <message>
        <source>完成 %1</source>
        <translation>Solved in %1</translation>
    </message>
    <message>
        <source>あと%1個、%2</source>
        <translation>%1 to go, %2</translation>
    </message>
    <message>
        <source>%1（時計は止まっています）</source>
        <translation>%1 (clock paused)</translation>
    </message>
    <message>
        <source>駒に文字(&amp;L)</source>
        <translation>&amp;Letters on Pieces</translation>
    </message>
</context>
<context>
    <name>mozaran::TProgressForm</name>
    <message>
        <source>達成状況</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>ブロック位置 %1</source>
        <translation>Block Position %1</translation>
    </message>
    <message>
        <source>全回答ファイルなし（保存数）</source>
        <translation>Catalog missing –
counting saved solutions</translation>
    </message>
    <message>
        <source>計 %1</source>
        <translation>Subtotal %1</translation>
    </message>
    <message>
        <source>合計 %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>mozaran::TPuzzleDlg</name>
    <message>
        <source>易</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>難</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1:%2</translation>
    </message>
    <message>
        <source>連続 %1日</source>
        <translation>Days in a row: %1</translation>
    </message>
    <message>
        <source>今日のパズル</source>
        <translation>Daily Puzzle</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>始める</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>パズルは%1年から%2年までの日付にあります</source>
        <translation>Puzzles run from %1 to %2.</translation>
    </message>
    <message>
        <source>○ %1</source>
        <translation>Best %1</translation>
    </message>
    <message>
        <source>－</source>
        <translation>Not yet</translation>
    </message>
</context>
<context>
    <name>mozaran::TShowAll</name>
    <message>
        <source>発見済み</source>
        <translation>Found</translation>
    </message>
    <message>
        <source>%2 件中 %1 件目</source>
        <translation>Solution %1 of %2</translation>
    </message>
</context>
<context>
    <name>mozaran::TShowPat</name>
    <message>
        <source>  完成者 : </source>
        <translation>  Solved by: </translation>
    </message>
    <message>
        <source>作成日時 : </source>
        <translation>Saved on: </translation>
    </message>
</context>
<context>
    <name>mozaran::TUserDlg</name>
    <message>
        <source>ユーザー名変更</source>
        <translation>Change Your Name</translation>
    </message>
    <message>
        <source>決定(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>中止(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>「%1」は名前に保存できない文字です。</source>
        <translation>Names can&apos;t contain “%1”.</translation>
    </message>
    <message>
        <source>名前：</source>
        <translation>Your name:</translation>
    </message>
</context>
</TS>
