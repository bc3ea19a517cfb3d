<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Версия </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>Сообщайте об ошибках и о возможностях, которых не хватает программе, — я сделаю всё, что смогу.  Спасибо, что пользуетесь моей программой.</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>Нажмите, чтобы написать письмо</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>Нажмите, чтобы открыть веб-страницу</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Версия %1.%2.%3</translation>
    </message>
    <message>
        <source>About Zip Zorpler</source>
        <translation>О программе Zip Zorpler</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>Версия программы и её автор</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>Название программы</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>Версия программы</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>Кто создал программу</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>Просьба об отзывах</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>Ссылка: нажмите, чтобы написать автору</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>Ссылка: нажмите, чтобы открыть сайт автора</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>Закрывает окно «О программе»</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>Без значка</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>Тип сообщения</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>Подробнее о сообщении</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>По строке на каждый обработанный архив</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Закрывает сообщение</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>Отвечает «да»</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>Отвечает «да» на этот и все такие же вопросы в этом запуске</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>Отвечает «нет»</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>Отвечает «нет» на этот и все такие же вопросы в этом запуске</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>Отвечает «отмена»</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>Открывает папку назначения в файловом менеджере</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>Показывает или скрывает подробности</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>Ошибка при чтении файлов и папок по пути</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>Ошибка распаковки</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>место назначения доступно только для чтения</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>в место назначения нельзя записывать</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>место назначения — не папка</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>его имя нельзя передать в корзину</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>корзины нет</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>ни одна корзина его не принимает</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>не папка</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>только для чтения</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>невозможно создать: доступ запрещён</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>невозможно создать: %1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>запись невозможна: %1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>запись невозможна: доступ запрещён</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>не удаётся прочитать папку: %1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>не удаётся создать его папку: %1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1: проверен, есть предупреждения</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1: распакован, есть предупреждения</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1: пропущен — нет пароля</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>ошибка %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1: место назначения находится в просматриваемой папке; архивы в нём пропускаются</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>Не удалось показать окно выбора папки.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>искать также в непосредственных подпапках
SOURCE</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>давать каждому архиву папку с его именем</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>давать архиву папку, только если на верхнем
уровне в нём больше одного элемента</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>воссоздавать папки, сохранённые в архивах</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>заменять существующие файлы</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>никогда не заменять существующие файлы</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>спрашивать перед заменой (в терминале)</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>пароли для проверки, по одному в строке,
по порядку</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>проверить каждый архив, ничего не записывая; в
строках будет «проверен» (DEST можно опустить;
настройка проверки из окна не учитывается)</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>перемещать в корзину архивы, все элементы
которых записаны без ошибок</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>кодовая страница имён, сохранённых не в UTF-8,
например CP866 или CP932; если не указана,
определяется для каждого архива</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>выводить только проблемы и итог</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>показать этот текст</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>показать версию</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Запуск:</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>Без параметров или только с FOLDER открывает окно, где FOLDER — исходная
папка. С --extract распаковывает в командной строке каждый ZIP-архив из
SOURCE (а с --subdirs — и из его непосредственных подпапок) в DEST.
Не указанные параметры берутся из сохранённых настроек.
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>Код возврата — самое серьёзное из случившегося, в таком порядке:
5 отменено, 9 работу прервала ошибка, 2 архив не распакован, 3 пароль
отвергнут или не задан, 6 все архивы распакованы, но с предупреждениями,
0 успех. Кроме того: 1 архивы не найдены, 4 нет исходной папки,
64 неверный вызов.
</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/с</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>осталось %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder принимает только значение auto: %1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>нет дисплея для окна; используйте --extract в командной строке</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>нечего делать: укажите --extract SOURCE DEST</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract требует исходную папку и папку назначения</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>не удаётся прочитать файл паролей %1</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>неизвестная кодировка имён %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Остановка…</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>Заменить %1?</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>В папке: %1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>В %1: %2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>Файл уже существует!</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>Переполнение</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 файл</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n файл</numerusform>
            <numerusform>%n файла</numerusform>
            <numerusform>%n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>проверен, %1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>распакован, %1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>проверен с предупреждениями, %1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>распакован с предупреждениями, %1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>ошибка (%1), проверено: %2</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>ошибка (%1), распаковано: %2</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>пропущен — нет пароля, проверено: %1</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>пропущен — нет пароля, распаковано: %1</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>пропущен — нет пароля (%1), проверено: %2</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>пропущен — нет пароля (%1), распаковано: %2</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>отменено, проверено: %1</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>отменено, распаковано: %1</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1, перемещён в корзину</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1, не перемещён в корзину (%2): остаётся на месте</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1 (в %2)</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>Укажите путь к исходной папке и к папке назначения</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>Ошибка — путь не указан</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>ZIP-файлы не найдены</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>Папку назначения нельзя использовать: %1 (%2)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>Ошибка: %1 — %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The files of an archive and their size: &quot;3 files, 12 KB&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>No program could open the folder %1. Is a file manager installed?</source>
        <translation>Ни одна программа не смогла открыть папку %1. Установлен ли файловый менеджер?</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>Открыть папку назначения</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>не удаётся записать %1</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>не удаётся удалить %1</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>не удаётся создать раздел реестра</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>не удаётся записать раздел реестра</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>не удаётся удалить раздел реестра</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>ошибка %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>Не удалось полностью установить команду контекстного меню</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>Не удалось полностью удалить команду контекстного меню</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>не удаётся изменить настройку Nemo %1</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>не удаётся добавить в %1 (в нём нет действий Thunar)</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>Встроить ZipZorpler в Проводник Windows</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>Встроить ZipZorpler в Проводник Windows?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>Программа ещё не встроена в Проводник Windows.  После этого распаковку любой папки можно будет начать щелчком правой кнопкой по ней в Проводнике.</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>Встроить ZipZorpler в файловый менеджер</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>Встроить ZipZorpler в файловый менеджер?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>Программа ещё не встроена в файловый менеджер.  После этого распаковку любой папки можно будет начать щелчком правой кнопкой по ней.</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>Больше не спрашивать.</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>Встроить сейчас?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>Что делает команда контекстного меню</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>Больше не спрашивать при запуске, каким бы ни был ответ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>Добавляет команду контекстного меню для папок сейчас</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>Оставляет файловый менеджер без изменений</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>Нажмите, чтобы узнать больше</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>Путь к исходной папке</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>Введите путь к папке со сжатыми файлами</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Обзор</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>Нажмите, чтобы выбрать путь</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>Путь к папке назначения</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>&amp;Zorple</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тмена</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>Нажмите, чтобы остановить распаковку</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>Нажмите, чтобы открыть параметры</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>Нажмите, чтобы выйти</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>Состояние...</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>Распаковывает все ZIP-архивы в папке</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>Нажмите, чтобы открыть окно «О программе»</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Значок программы</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>Значок программы</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>Подпись поля исходной папки</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>Подпись поля папки назначения</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>Стрелка вниз предлагает недавние папки; сюда можно перетащить папку.</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>Исходная папка</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>Перетащенный архив задаёт свою папку.</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Папка назначения</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>Выбрать исходную папку</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>Выбирает исходную папку в окне выбора папки</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>Выбрать папку назначения</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>Выбирает папку назначения в окне выбора папки</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>Что сейчас происходит</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Ход выполнения</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>Насколько продвинулась работа</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>не читается</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>Папка назначения по умолчанию</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>Сохранять подпапки из ZIP</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>Искать в подпапках исходной папки</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>Заменять файлы</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>Спрашивать перед заменой</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>Встроить в Проводник (правый щелчок по папкам)</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>Встроить в файловый менеджер (правый щелчок по папкам)</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>Распаковывать в подпапку по имени ZIP</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>Только если элементов несколько</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>Только проверить ZIP (ничего не писать)</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>Затем перемещать архивы в корзину</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>ZIP-файл получает собственную подпапку, только если на верхнем уровне в нём больше одного элемента</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>&amp;Имена не в UTF-8:</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Определять</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Обзор</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тмена</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Выберите папку</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>Настройки для каждого запуска, сохраняются до следующего старта</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>При каждом запуске вписывает в поле назначения папку ниже</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>Воссоздаёт папки, сохранённые в архивах</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>Ищет архивы и в непосредственных подпапках исходной папки</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>Заменяет существующие файлы без вопросов</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>Спрашивает перед заменой существующего файла</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>Добавляет команду для папок в контекстное меню файлового менеджера</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>Даёт каждому архиву папку с его именем</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>Архив получает собственную папку, только если на верхнем уровне в нём больше одного элемента</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>Проверяет каждый архив, ничего не записывая</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>Перемещает в корзину каждый архив, распакованный без ошибок</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>Подпись поля кодовой страницы</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>Имена не в UTF-8</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>Кодовая страница имён, сохранённых не в UTF-8; «Определять» находит её для каждого архива</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>Папка назначения по умолчанию</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>Папка, которая вписывается в поле назначения</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>Выбрать папку назначения по умолчанию</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>Выбирает папку назначения по умолчанию в окне выбора папки</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>Сохраняет параметры и закрывает окно</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>Закрывает окно без сохранения параметров</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>Ввод пароля</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>Пароль для:</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Скрыть пароль</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тмена</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>Неверный пароль. Ещё раз:</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>Запрашивает пароль зашифрованного архива</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>Подпись имени архива</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>Архив, которому нужен пароль</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>Подпись поля пароля</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>Пароль архива, указанного выше</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>Показывает пароль звёздочками</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>Проверяет пароль</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>Закрывает окно без пароля</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>Недавние папки</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>Папки последних запусков, сначала самые новые</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>ZIP-файлы не найдены</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>Проверено архивов: %1 из %2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>Распаковано архивов: %1 из %2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>с предупреждениями: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>с ошибкой: %1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>без пароля: %1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>отменено: %1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>Файлы: %1 (%2)</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>Куда: %1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>Распаковка завершена успешно</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>Распаковка завершена</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>В указанной папке не найдено ни одного ZIP-файла.</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>Пароль неверен.</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>Указан неверный исходный путь</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>Операция отменена. Распакованы не все файлы</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>Произошла ошибка.  Возможно, один или несколько файлов в архиве повреждены</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>Проверка прошла успешно</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>Проверка завершена</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>Операция отменена. Проверены не все файлы</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>Проверка:</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>Распаковка:</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>(%1 из %2)</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] да, [n] нет, [A] все, [N] ни одного, [c] отмена:</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] да, [n] нет, [c] отмена:</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Пароль для %1:</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>Пароль для %1 (Enter — тот же, что раньше):</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Неверный пароль.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>Ошибка: %1. %2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>Не удалось открыть веб-страницу.</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>Открыть папку назначения</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Не задана объектная переменная или переменная блока With</translation>
    </message>
</context>
</TS>
