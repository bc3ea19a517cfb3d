<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>Bitte melden Sie Fehler und Funktionen, die Sie sich für dieses Programm wünschen; ich tue mein Bestes.  Danke, dass Sie mein Programm nutzen.</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>Hier klicken, um eine E-Mail zu schreiben</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>Hier klicken, um die Webseite zu öffnen</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>About Zip Zorpler</source>
        <translation>Über Zip Zorpler</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>Version und Hersteller des Programms</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>Der Name des Programms</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>Die Version des Programms</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>Wer das Programm gemacht hat</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>Eine Bitte um Rückmeldung</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>Link: klicken, um dem Hersteller zu schreiben</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>Link: klicken, um die Webseite des Herstellers zu öffnen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>Schließt das Info-Fenster</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>Kein Symbol</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Die Meldung</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>Die Art der Meldung</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>Mehr zur Meldung</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>Eine Zeile für jedes Archiv, das der Lauf erreicht hat</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Schließt die Meldung</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>Antwortet mit Ja</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>Antwortet mit Ja, auch auf jede weitere solche Frage dieses Laufs</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>Antwortet mit Nein</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>Antwortet mit Nein, auch auf jede weitere solche Frage dieses Laufs</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>Bricht ab</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>Öffnet den Zielordner in der Dateiverwaltung</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>Zeigt oder verbirgt die Details</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>Fehler beim Lesen der Dateien und Ordner im Pfad</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>Fehler beim Entpacken</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>das Ziel ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>in das Ziel kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>das Ziel ist kein Ordner</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>sein Name kann nicht an den Papierkorb übergeben werden</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>es gibt keinen Papierkorb</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>kein Papierkorb nimmt es auf</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>schreibgeschützt</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>kann nicht angelegt werden: Zugriff verweigert</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>nicht beschreibbar: %1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>nicht beschreibbar: Zugriff verweigert</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>der Ordner kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>sein Ordner kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1: geprüft, mit Warnungen</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1: entpackt, mit Warnungen</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1: mangels Passwort übersprungen</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1: das Ziel liegt im durchsuchten Ordner; die Archive darin werden übersprungen</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>Die Ordnerauswahl konnte nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>auch die direkten Unterordner von SOURCE
durchsuchen</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>jedem Archiv einen Ordner mit seinem Namen
geben</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>einem Archiv nur dann einen Ordner geben,
wenn es oben mehr als einen Eintrag enthält</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>die in den Archiven gespeicherten Ordner
nachbilden</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>vorhandene Dateien ersetzen</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>vorhandene Dateien nie ersetzen</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>vor dem Ersetzen fragen (im Terminal)</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>zu probierende Passwörter, eines pro Zeile,
der Reihe nach</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>jedes Archiv prüfen und nichts schreiben; die
Zeilen sagen „geprüft“ (DEST kann fehlen; die
Prüfen-Einstellung des Fensters gilt hier
nicht)</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>jedes Archiv, dessen Einträge alle fehlerfrei
geschrieben wurden, in den Papierkorb
verschieben</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>die Codepage der nicht in UTF-8 gespeicherten
Namen, etwa CP866 oder CP932; ohne Angabe für
jedes Archiv erkannt</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>nur Probleme und das Ergebnis ausgeben</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text anzeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version anzeigen</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>Ohne Option oder nur mit FOLDER öffnet sich das Fenster, mit FOLDER als
Quellordner. Mit --extract wird jedes ZIP-Archiv in SOURCE (und mit
--subdirs in dessen direkten Unterordnern) auf der Kommandozeile nach DEST
entpackt. Nicht angegebene Optionen kommen aus den gespeicherten
Einstellungen.
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>Rückgabewert: das Schwerste des Geschehenen, in dieser Reihenfolge:
5 abgebrochen, 9 ein Fehler beendete den Lauf, 2 ein Archiv schlug fehl,
3 ein Passwort war falsch oder fehlte, 6 alle Archive entpackt, manche mit
Warnungen, 0 Erfolg. Außerdem: 1 keine Archive gefunden, 4 Quellordner
fehlt, 64 falscher Aufruf.
</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder kennt keinen Wert außer auto: %1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>keine Anzeige für das Fenster vorhanden; verwenden Sie --extract auf der Kommandozeile</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>nichts zu tun: geben Sie --extract SOURCE DEST an</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract erwartet einen Quell- und einen Zielordner</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>die Passwortdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>unbekannte Namenskodierung %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Wird angehalten …</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>%1 überschreiben?</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>Im Ordner: %1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>In %1: %2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>Datei existiert bereits!</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>geprüft, %1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>entpackt, %1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>geprüft mit Warnungen, %1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>entpackt mit Warnungen, %1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>fehlgeschlagen (%1), %2 geprüft</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>fehlgeschlagen (%1), %2 entpackt</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>mangels Passwort übersprungen, %1 geprüft</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>mangels Passwort übersprungen, %1 entpackt</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>mangels Passwort übersprungen (%1), %2 geprüft</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>mangels Passwort übersprungen (%1), %2 entpackt</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>abgebrochen, %1 geprüft</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>abgebrochen, %1 entpackt</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1, in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1, nicht in den Papierkorb verschoben (%2): es bleibt</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1 (nach %2)</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>Bitte geben Sie einen Quell- und einen Zielpfad ein</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>Fehler – kein Pfad</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>Keine ZIP-Dateien gefunden</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>Der Zielordner kann nicht verwendet werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>Fehler: %1 – %2</translation>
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
        <translation>Kein Programm konnte den Ordner %1 öffnen. Ist eine Dateiverwaltung installiert?</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>Ziel öffnen</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>%1 kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>Registrierungsschlüssel kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>Registrierungsschlüssel kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>Registrierungsschlüssel kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>Der Befehl im Kontextmenü konnte nicht vollständig eingerichtet werden</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>Der Befehl im Kontextmenü konnte nicht vollständig entfernt werden</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>Nemo-Einstellung %1 kann nicht geändert werden</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>kann nicht zu %1 hinzugefügt werden (enthält keine Thunar-Aktionen)</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>ZipZorpler in den Windows-Explorer einbinden</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>ZipZorpler in den Windows-Explorer einbinden?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>Dieses Programm ist noch nicht in den Windows-Explorer eingebunden.  Danach starten Sie das Entpacken eines Ordners einfach per Rechtsklick im Explorer.</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>ZipZorpler in die Dateiverwaltung einbinden</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>ZipZorpler in die Dateiverwaltung einbinden?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>Dieses Programm ist noch nicht in die Dateiverwaltung eingebunden.  Danach starten Sie das Entpacken eines Ordners einfach per Rechtsklick darauf.</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>Nicht mehr fragen.</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>Jetzt einbinden?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>Was der Befehl im Kontextmenü tut</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>Die Frage</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>Beim Start nicht mehr gefragt, egal wie die Antwort lautet</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>Fügt den Befehl für Ordner jetzt dem Kontextmenü hinzu</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>Lässt die Dateiverwaltung, wie sie ist</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>Für weitere Informationen hier klicken</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>Pfad zum Quellordner</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>Geben Sie den Pfad zum Ordner mit den gepackten Dateien ein</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>Hier klicken, um den Pfad zu suchen</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>Pfad zum Zielordner</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>&amp;Zorple</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>Hier klicken, um das Entpacken anzuhalten</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>Hier klicken für weitere Einstellungen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>Hier klicken zum Beenden</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>Status …</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>Entpackt jedes ZIP-Archiv in einem Ordner</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>Klicken, um das Info-Fenster anzuzeigen</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>Das Symbol des Programms</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>Beschriftung des Felds für den Quellordner</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>Beschriftung des Felds für den Zielordner</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>Die Pfeiltaste nach unten bietet die zuletzt verwendeten Ordner an; ein Ordner kann darauf abgelegt werden.</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>Quellordner</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>Ein abgelegtes Archiv gibt seinen Ordner an.</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>Quellordner suchen</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>Wählt den Quellordner in einer Ordnerauswahl</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>Zielordner suchen</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>Wählt den Zielordner in einer Ordnerauswahl</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>Was der Lauf gerade tut</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>Wie weit der Lauf gekommen ist</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>Standard-Zielordner verwenden</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>Unterordner im ZIP beibehalten</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>Unterordner des Quellordners durchsuchen</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>Dateien stets überschreiben</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>Vor dem Überschreiben fragen</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>In den Windows-Explorer einbinden (Rechtsklick auf Ordner)</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>In die Dateiverwaltung einbinden (Rechtsklick auf Ordner)</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>In Unterordner mit ZIP-Namen entpacken</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>Nur wenn nötig (mehrere Einträge oben)</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>ZIP-Dateien nur prüfen (nichts schreiben)</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>Archive danach in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>Eine ZIP-Datei erhält nur dann einen eigenen Unterordner, wenn sie auf oberster Ebene mehr als einen Eintrag enthält</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>&amp;Namen ohne UTF-8:</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Erkennen</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbruch</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>Die Einstellungen, denen jeder Lauf folgt, für den nächsten Start gespeichert</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>Füllt bei jedem Start das Zielfeld mit dem Ordner unten</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>Bildet die in den Archiven gespeicherten Ordner nach</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>Sucht Archive auch in den direkten Unterordnern der Quelle</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>Ersetzt vorhandene Dateien ohne Nachfrage</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>Fragt, bevor eine vorhandene Datei ersetzt wird</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>Fügt dem Kontextmenü der Dateiverwaltung einen Befehl für Ordner hinzu</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>Gibt jedem Archiv einen Ordner mit seinem Namen</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>Ein Archiv erhält nur dann einen eigenen Ordner, wenn es auf oberster Ebene mehr als einen Eintrag enthält</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>Prüft jedes Archiv und schreibt nichts</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>Verschiebt jedes fehlerfrei entpackte Archiv in den Papierkorb</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>Beschriftung des Felds für die Codepage</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>Namen ohne UTF-8</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>Die Codepage der nicht in UTF-8 gespeicherten Namen; „Erkennen“ ermittelt sie für jedes Archiv</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>Standard-Zielordner</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>Der Ordner, mit dem das Zielfeld gefüllt wird</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>Standard-Zielordner suchen</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>Wählt den Standard-Zielordner in einer Ordnerauswahl</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>Speichert die Einstellungen und schließt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>Schließt, ohne die Einstellungen zu speichern</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>Passwort für:</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Verbergen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbruch</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>Passwort falsch. Erneut:</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>Fragt nach dem Passwort eines verschlüsselten Archivs</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>Beschriftung des Archivnamens</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>Das Archiv, das ein Passwort braucht</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>Beschriftung des Passwortfelds</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>Das Passwort des oben genannten Archivs</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>Zeigt das Passwort als Sternchen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>Probiert das Passwort</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>Schließt ohne Passwort</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>Zuletzt verwendete Ordner</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>Die Ordner der letzten Läufe, die neuesten zuerst</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>Keine ZIP-Dateien gefunden</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>Geprüfte Archive: %1 von %2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>Entpackte Archive: %1 von %2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>mit Warnungen: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>ohne Passwort: %1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>abgebrochen: %1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>Dateien: %1 (%2)</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>Nach: %1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>Entpacken erfolgreich</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>Entpacken abgeschlossen</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>Im angegebenen Ordner wurden keine ZIP-Dateien gefunden.</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>Das Passwort war falsch.</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>Der angegebene Quellpfad ist ungültig</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>Der Vorgang wurde abgebrochen. Nicht alle Dateien wurden entpackt</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>Ein Fehler ist aufgetreten.  Eine oder mehrere Dateien im Archiv sind möglicherweise beschädigt</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>Prüfung erfolgreich</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>Prüfung abgeschlossen</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>Der Vorgang wurde abgebrochen. Nicht alle Dateien wurden geprüft</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>Prüfe:</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>Entpacke:</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>(%1 von %2)</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] ja, [n] nein, [A] alle, [N] keine, [c] abbrechen:</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] ja, [n] nein, [c] abbrechen:</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Passwort für %1:</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>Passwort für %1 (Eingabetaste: wie zuvor):</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Falsches Passwort.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>Fehler: %1. %2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>Die Webseite konnte nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>Ziel öffnen</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Objektvariable oder With-Blockvariable nicht festgelegt</translation>
    </message>
</context>
</TS>
