<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disk full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show this text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
