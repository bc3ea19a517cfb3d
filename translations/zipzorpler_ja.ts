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
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>クリックすると展開を中止します</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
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
        <translation>オプション</translation>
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
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>フォルダーを選択</translation>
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
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>パスワード誤り。再入力:</translation>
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
