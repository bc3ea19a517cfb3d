<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>版本 </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>如发现任何错误，或希望本程序增加什么功能，请告诉我，我会尽力而为。感谢使用本程序。</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>单击此处发送电子邮件</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>单击此处打开网页</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>版本 %1.%2.%3</translation>
    </message>
    <message>
        <source>About Zip Zorpler</source>
        <translation>关于 Zip Zorpler</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>程序的版本及其作者</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>程序名称</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>程序版本</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>程序的作者</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>反馈请求</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>链接：单击给作者写信</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>链接：单击打开作者的网页</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>关闭“关于”窗口</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>无图标</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>消息内容</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>消息类型</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>关于此消息的更多信息</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>每个处理过的压缩包一行</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>关闭此消息</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>回答“是”</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>回答“是”，并对本次运行中所有同类问题作同样回答</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>回答“否”</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>回答“否”，并对本次运行中所有同类问题作同样回答</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>回答“取消”</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>在文件管理器中打开目标文件夹</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>显示或隐藏详细信息</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>读取路径中的文件和文件夹时出错</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>解压时出错</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>目标位置为只读</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>无法写入目标位置</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>目标位置不是文件夹</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>其名称无法交给回收站</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>没有回收站</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>没有回收站能接收它</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>只读</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>无法创建：权限被拒绝</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>无法创建：%1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>不可写入：%1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>不可写入：权限被拒绝</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>无法读取文件夹：%1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>无法创建其文件夹：%1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1：已测试，有警告</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1：已解压，有警告</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1：因缺少密码而跳过</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1：目标位置位于被搜索的文件夹中，其中的压缩包将被跳过</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>无法显示文件夹选择器。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>同时搜索 SOURCE 的直接子文件夹</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>为每个压缩包创建同名文件夹</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>仅当压缩包顶层有多个项目时
才为其创建文件夹</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>按压缩包中保存的结构重建文件夹</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>替换已有文件</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>从不替换已有文件</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>替换前询问（在终端中）</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>依次尝试的密码，每行一个</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>检查每个压缩包，不写入任何内容；
各行显示“已测试”（可省略 DEST；
不读取窗口中的“仅测试”选项）</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>将所有条目均已顺利写入的压缩包
移至回收站</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>未以 UTF-8 存储的条目名称的代码页，
如 CP866 或 CP932；未指定时
对每个压缩包自动检测</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>只显示问题和结果</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>显示此说明</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>显示版本</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>用法:</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>不带选项或只给出 FOLDER 时打开窗口，并以 FOLDER 作为源文件夹。
使用 --extract 时，在命令行中将 SOURCE（使用 --subdirs 时
还包括其直接子文件夹）中的每个 ZIP 压缩包解压到 DEST。
未指定的选项取自已保存的设置。
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>退出状态：取所发生情况中最严重的一项，顺序为：5 已取消，
9 出错中止，2 有压缩包失败，3 密码被拒绝或缺失，
6 全部解压但部分有警告，0 成功。
另外：1 未找到压缩包，4 源文件夹不存在，64 用法错误。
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
        <translation>剩余 %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder 只接受 auto 这个值：%1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>没有可显示窗口的显示器；请在命令行中使用 --extract</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>无事可做：请指定 --extract SOURCE DEST</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract 需要一个源文件夹和一个目标文件夹</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>无法读取密码文件 %1</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>未知的名称编码 %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>正在停止…</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>覆盖 %1？</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>文件夹中：%1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>%1 中：%2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>文件已存在！</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>溢出</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 个文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>已测试，%1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>已解压，%1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>已测试但有警告，%1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>已解压但有警告，%1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>失败（%1），已测试 %2</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>失败（%1），已解压 %2</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>因缺少密码而跳过，已测试 %1</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>因缺少密码而跳过，已解压 %1</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>因缺少密码而跳过（%1），已测试 %2</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>因缺少密码而跳过（%1），已解压 %2</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>已取消，已测试 %1</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>已取消，已解压 %1</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1，已移至回收站</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1，未移至回收站（%2）：保留原处</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1（到 %2）</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>必须输入源路径和目标路径</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>错误 - 无路径</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>未找到 ZIP 文件</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>无法使用目标文件夹：%1（%2）</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>错误：%1 - %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The files of an archive and their size: &quot;3 files, 12 KB&quot;.</extracomment>
        <translation>%1，%2</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>No program could open the folder %1. Is a file manager installed?</source>
        <translation>没有程序能打开文件夹 %1。是否安装了文件管理器？</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>打开目标文件夹</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>无法删除 %1</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>无法创建注册表项</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>无法写入注册表项</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>无法删除注册表项</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>未能完整安装右键菜单命令</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>未能完整移除右键菜单命令</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>无法更改 Nemo 的设置 %1</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>无法添加到 %1（其中没有 Thunar 动作）</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>将 ZipZorpler 集成到 Windows 资源管理器</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>将 ZipZorpler 集成到 Windows 资源管理器？</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>本程序尚未集成到 Windows 资源管理器。集成后，只需在资源管理器中右键单击任意文件夹即可开始解压。</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>将 ZipZorpler 集成到文件管理器</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>将 ZipZorpler 集成到文件管理器？</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>本程序尚未集成到文件管理器。集成后，只需在文件管理器中右键单击任意文件夹即可开始解压。</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>不再询问。</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>现在集成吗？</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>右键菜单命令的作用</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>无论如何回答，启动时都不再询问</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>立即为文件夹添加右键菜单命令</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>保持文件管理器不变</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>单击查看更多信息</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>源文件夹路径</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>输入包含压缩文件的文件夹路径</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>浏览(&amp;B)</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>单击此处选择路径</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>目标文件夹路径</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>Zorple(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>单击此处停止解压</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>单击此处打开可选设置</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>单击此处退出</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>状态...</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>正在取消…</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>解压文件夹中的每个 ZIP 压缩包</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>单击显示“关于”窗口</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>程序图标</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>本程序的图标</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>源文件夹框的标签</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>目标文件夹框的标签</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>按向下箭头可选择最近使用的文件夹；也可将文件夹拖放到此处。</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>源文件夹</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>拖放压缩包时将使用其所在的文件夹。</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>目标文件夹</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>浏览源文件夹</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>在文件夹选择器中选择源文件夹</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>浏览目标文件夹</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>在文件夹选择器中选择目标文件夹</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>当前运行状态</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>运行进展到的位置</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>使用默认目标文件夹</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>保留 ZIP 内的子文件夹</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>检查源文件夹中的子文件夹</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>默认覆盖文件</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>覆盖前询问</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>集成到资源管理器
（右键单击文件夹）</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>集成到文件管理器
（右键单击文件夹）</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>解压到与 ZIP 文件同名的新子文件夹</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>仅在需要时（顶层有多个项目）</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>仅测试 ZIP 文件（不写入）</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>解压后将压缩包移至回收站</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>仅当 ZIP 文件顶层包含多个项目时，才为其创建单独的子文件夹</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>非 UTF-8 名称(&amp;N):</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>浏览(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>每次运行都遵循的选项，保存供下次启动使用</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>每次启动时用下方的文件夹填写目标框</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>按压缩包中保存的结构重建文件夹</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>同时在源文件夹的直接子文件夹中查找压缩包</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>不询问即替换已有文件</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>替换已有文件前先询问</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>在文件管理器的右键菜单中为文件夹添加命令</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>为每个压缩包创建同名文件夹</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>仅当压缩包顶层包含多个项目时才为其创建单独的文件夹</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>检查每个压缩包，不写入任何内容</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>将顺利解压的每个压缩包移至回收站</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>代码页框的标签</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>非 UTF-8 名称</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>未以 UTF-8 存储的条目名称的代码页；“自动检测”会为每个压缩包分别识别</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>默认目标文件夹</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>用于填写目标框的文件夹</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>浏览默认目标文件夹</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>在文件夹选择器中选择默认目标文件夹</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>保存选项并关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>关闭而不保存选项</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>密码用于：</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>输入密码：</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>隐藏密码(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>密码错误，请重试：</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>询问加密压缩包的密码</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>压缩包名称的标签</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>需要密码的压缩包</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>密码框的标签</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>上方所示压缩包的密码</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>以星号显示密码</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>尝试此密码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>不输入密码并关闭</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>最近的文件夹</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>最近几次运行使用的文件夹，最新的在前</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>未找到 ZIP 文件</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>已测试的压缩包：%1/%2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>已解压的压缩包：%1/%2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>有警告：%1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>缺少密码：%1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>已取消：%1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>文件：%1（%2）</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>解压到：%1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>解压成功</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>解压完成</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>在指定的文件夹中找不到 ZIP 文件。</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>密码不正确。</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>指定的源路径无效</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>操作已取消，并非所有文件都已解压</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>发生错误。一个或多个压缩文件可能已损坏</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>测试成功</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>测试完成</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>操作已取消，并非所有文件都已测试</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>正在测试：</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>正在解压：</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>（第 %1 个，共 %2 个）</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] 是，[n] 否，[A] 全部，[N] 全否，[c] 取消：</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] 是，[n] 否，[c] 取消：</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>%1 的密码：</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>%1 的密码（回车：与上次相同）：</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>密码错误。</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>错误：%1。%2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>无法打开网页。</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>打开目标文件夹</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>未设置对象变量或 With 块变量</translation>
    </message>
</context>
</TS>
