<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>バージョン </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>不具合や、このプログラムに加えてほしい機能があればお知らせください。できる限り対応します。ご利用ありがとうございます。</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>クリックしてメールを送信</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>クリックして Web ページを開く</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>バージョン %1.%2.%3</translation>
    </message>
    <message>
        <source>About Zip Zorpler</source>
        <translation>Zip Zorpler について</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>プログラムのバージョンと作者</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>プログラムの名前</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>プログラムのバージョン</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>プログラムの作者</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>フィードバックのお願い</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>リンク: クリックすると作者にメールを書きます</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>リンク: クリックすると作者の Web ページを開きます</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>バージョン情報を閉じます</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>アイコンなし</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>メッセージの種類</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>メッセージの補足</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>処理した各アーカイブにつき 1 行</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>メッセージを閉じます</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>「はい」と答えます</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>「はい」と答え、この実行中の同じ質問すべてにも同じく答えます</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>「いいえ」と答えます</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>「いいえ」と答え、この実行中の同じ質問すべてにも同じく答えます</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>キャンセルします</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>展開先フォルダーをファイル マネージャーで開きます</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>詳細を表示または非表示にします</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>パス内のファイルとフォルダーを取得できませんでした</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>展開中のエラー</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>展開先は読み取り専用です</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>展開先に書き込めません</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>展開先がフォルダーではありません</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>名前をごみ箱に渡せません</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>ごみ箱がありません</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>受け入れるごみ箱がありません</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>フォルダーではありません</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>読み取り専用</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>作成できません: アクセスが拒否されました</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>作成できません: %1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>書き込めません: %1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>書き込めません: アクセスが拒否されました</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>フォルダーを読み取れません: %1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>専用フォルダーを作成できません: %1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1: テスト済み (警告あり)</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1: 展開済み (警告あり)</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1: パスワードがないためスキップしました</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>エラー %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1: 展開先が検索対象のフォルダー内にあるため、その中のアーカイブはスキップします</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>フォルダーの選択画面を表示できませんでした。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>SOURCE の直下のサブフォルダーも探す</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>アーカイブごとに同じ名前のフォルダーを作る</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>最上位に複数の項目があるアーカイブ
だけにフォルダーを作る</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>アーカイブ内のフォルダー構成を再現する</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>既存のファイルを置き換える</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>既存のファイルは置き換えない</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>置き換える前に確認する (端末上)</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>順に試すパスワード (1 行に 1 つ)</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>各アーカイブをテストし、何も書き込まない。
各行は「テスト済み」と表示 (DEST は省略可。
ウィンドウのテストのみ設定は読まない)</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>全項目を問題なく書き出したアーカイブを
ごみ箱へ移動する</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>UTF-8 で保存されていない項目名の
コードページ (CP866、CP932 など)。
省略時はアーカイブごとに自動検出</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>問題と結果だけを表示する</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>この説明を表示する</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>バージョンを表示する</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>使い方:</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>オプションなし、または FOLDER だけを指定するとウィンドウを開き、
FOLDER を展開元にします。--extract を指定すると、SOURCE 内
(--subdirs ならその直下のサブフォルダー内も) のすべての ZIP
アーカイブをコマンドラインで DEST に展開します。指定しなかった
オプションは保存済みの設定に従います。
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>終了ステータス: 起きたことのうち最も重大なもの (この順):
5 キャンセル、9 エラーで中断、2 アーカイブの失敗、
3 パスワードの拒否または未入力、6 全アーカイブを展開 (一部警告あり)、
0 成功。そのほか: 1 アーカイブなし、4 展開元フォルダーなし、
64 使い方の誤り。
</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/秒</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>残り %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder に指定できる値は auto だけです: %1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>ウィンドウを表示するディスプレイがありません。コマンドラインで --extract を使ってください</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>何もすることがありません: --extract SOURCE DEST を指定してください</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract には展開元と展開先のフォルダーが必要です</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>パスワード ファイル %1 を読み取れません</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>不明な名前のエンコーディング %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>停止しています…</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>メモリが不足しています</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>%1 を上書きしますか?</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>フォルダー内: %1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>%1 内: %2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>ファイルは既に存在します!</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>オーバーフロー</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 個のファイル</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n 個のファイル</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>テスト済み、%1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>展開済み、%1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>テスト済み (警告あり)、%1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>展開済み (警告あり)、%1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>失敗 (%1)、%2 をテスト済み</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>失敗 (%1)、%2 を展開済み</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>パスワードがないためスキップ、%1 をテスト済み</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>パスワードがないためスキップ、%1 を展開済み</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>パスワードがないためスキップ (%1)、%2 をテスト済み</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>パスワードがないためスキップ (%1)、%2 を展開済み</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>キャンセル、%1 をテスト済み</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>キャンセル、%1 を展開済み</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1、ごみ箱に移動しました</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1、ごみ箱に移動できませんでした (%2): 元の場所に残ります</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1 (%2 へ)</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>展開元と展開先のパスを入力してください</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>エラー - パスがありません</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>ZIP ファイルが見つかりません</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>展開先フォルダーを使用できません: %1 (%2)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>エラー: %1 - %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The files of an archive and their size: &quot;3 files, 12 KB&quot;.</extracomment>
        <translation>%1、%2</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>No program could open the folder %1. Is a file manager installed?</source>
        <translation>フォルダー %1 を開けるプログラムがありませんでした。ファイル マネージャーはインストールされていますか?</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>展開先を開く</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>%1 を書き込めません</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>%1 を削除できません</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>レジストリ キーを作成できません</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>レジストリ キーに書き込めません</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>レジストリ キーを削除できません</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>エラー %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>右クリックのコマンドを完全にはインストールできませんでした</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>右クリックのコマンドを完全には削除できませんでした</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>Nemo の設定 %1 を変更できません</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>%1 に追加できません (Thunar のアクションがありません)</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>ZipZorpler をエクスプローラーに統合</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>ZipZorpler をエクスプローラーに統合しますか?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>このプログラムはまだエクスプローラーに統合されていません。統合すると、エクスプローラーでフォルダーを右クリックするだけで展開を開始できます。</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>ZipZorpler をファイル マネージャーに統合</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>ファイル マネージャーに統合しますか?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>このプログラムはまだファイル マネージャーに統合されていません。統合すると、フォルダーを右クリックするだけで展開を開始できます。</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>今後は確認しない</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>今すぐ統合しますか?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>見出し</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>右クリックのコマンドでできること</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>質問</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>答えにかかわらず、起動時に再び確認しません</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>フォルダーの右クリックにコマンドを今すぐ追加します</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>ファイル マネージャーはそのままにします</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>クリックすると詳細を表示します</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>展開元フォルダーのパス</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>圧縮ファイルがあるフォルダーのパスを入力します</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>参照(&amp;B)</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>クリックしてパスを選択</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>展開先フォルダーのパス</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>Zorple(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>中止(&amp;C)</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>クリックすると展開を中止します</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>クリックするとオプション設定を開きます</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>クリックすると終了します</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>状態...</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>フォルダーを選択</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>キャンセルしています…</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>フォルダー内のすべての ZIP アーカイブを展開します</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>クリックするとバージョン情報を表示します</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>プログラムのアイコン</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>このプログラムのアイコン</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>展開元フォルダー欄の見出し</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>展開先フォルダー欄の見出し</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>下矢印キーで最近のフォルダーを選べます。フォルダーをドロップすることもできます。</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>展開元フォルダー</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>アーカイブをドロップすると、そのフォルダーが入ります。</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>展開先フォルダー</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>展開元フォルダーを参照</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>フォルダーの選択画面で展開元フォルダーを選びます</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>展開先フォルダーを参照</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>フォルダーの選択画面で展開先フォルダーを選びます</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>実行中の処理</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進行状況</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>処理の進み具合</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>読み取れません</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>既定の展開先フォルダーを使う</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>ZIP 内のサブフォルダーを使う</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>展開元のサブフォルダーも調べる</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>既定でファイルを上書き</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>上書き前に確認する</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>エクスプローラーに統合 (フォルダーの右クリック)</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>ファイル マネージャーに統合 (フォルダーの右クリック)</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>ZIP と同名のサブフォルダーに展開</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>必要な場合のみ (最上位に複数の項目)</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>ZIP ファイルのテストのみ (書き込みなし)</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>展開後にアーカイブをごみ箱へ移動</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>最上位に複数の項目がある ZIP ファイルだけに専用のサブフォルダーを作ります</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>UTF-8 以外の名前(&amp;N):</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>自動検出</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>参照(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>フォルダーを選択</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>各実行が従う設定 (次回の起動時にも保持)</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>見出し</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>起動のたびに、展開先欄に下のフォルダーを入れます</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>アーカイブ内のフォルダー構成を再現します</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>展開元の直下のサブフォルダーでもアーカイブを探します</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>既存のファイルを確認せずに置き換えます</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>既存のファイルを置き換える前に確認します</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>ファイル マネージャーの右クリック メニューにフォルダー用のコマンドを追加します</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>アーカイブごとに同じ名前のフォルダーを作ります</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>最上位に複数の項目があるアーカイブだけに専用のフォルダーを作ります</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>各アーカイブをテストし、何も書き込みません</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>問題なく展開したアーカイブをごみ箱へ移動します</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>コードページ欄の見出し</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>UTF-8 以外の名前</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>UTF-8 で保存されていない項目名のコードページ。「自動検出」ではアーカイブごとに判別します</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>既定の展開先フォルダー</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>展開先欄に入れるフォルダー</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>既定の展開先フォルダーを参照</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>フォルダーの選択画面で既定の展開先フォルダーを選びます</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>オプションを保存して閉じます</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>オプションを保存せずに閉じます</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>パスワードの入力</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>ファイル:</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>伏せ字(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>パスワード誤り。再入力:</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>暗号化されたアーカイブのパスワードを尋ねます</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>アーカイブ名の見出し</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>パスワードが必要なアーカイブ</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>パスワード欄の見出し</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>上に示したアーカイブのパスワード</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>パスワードを * で表示します</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>パスワードを試します</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>パスワードなしで閉じます</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>最近使ったフォルダー</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>最近の実行で使ったフォルダー (新しい順)</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>ZIP ファイルが見つかりません</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>テストしたアーカイブ: %1/%2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>展開したアーカイブ: %1/%2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>警告あり: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>失敗: %1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>パスワードなし: %1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>キャンセル: %1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>ファイル: %1 (%2)</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>展開先: %1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>展開に成功しました</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>展開完了</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>指定したフォルダーに ZIP ファイルが見つかりませんでした。</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>指定された展開元のパスが無効です</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>処理はキャンセルされました。一部のファイルは展開されていません</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>エラーが発生しました。アーカイブ内のファイルが壊れている可能性があります</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>テストに成功しました</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>テスト完了</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>処理はキャンセルされました。一部のファイルはテストされていません</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>テスト中:</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>展開中:</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>(%1/%2)</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] はい、[n] いいえ、[A] すべて、[N] すべていいえ、[c] キャンセル:</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] はい、[n] いいえ、[c] キャンセル:</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>%1 のパスワード:</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>%1 のパスワード (Enter: 前回と同じ):</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>パスワードが違います。</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>エラー: %1. %2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>Web ページを開けませんでした。</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>展開先を開く</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>オブジェクト変数または With ブロック変数が設定されていません</translation>
    </message>
</context>
</TS>
