<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>Signalez-moi tout bogue ou toute fonction qui devrait selon vous figurer dans ce programme, et je ferai de mon mieux.  Merci d&apos;utiliser mon programme.</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>Cliquez ici pour envoyer un e-mail</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>Cliquez ici pour ouvrir la page web</translation>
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
        <translation>À propos de Zip Zorpler</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>La version du programme et son auteur</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>Le nom du programme</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>La version du programme</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>Qui a créé le programme</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>Une demande de retours</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>Lien : cliquez pour écrire à l&apos;auteur</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>Lien : cliquez pour ouvrir la page web de l&apos;auteur</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>Ferme la fenêtre À propos</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>Aucune icône</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Le message</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>Le type de message</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>Plus d&apos;informations sur le message</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>Une ligne pour chaque archive traitée</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Ferme le message</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>Répond oui</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>Répond oui, ainsi qu&apos;à chaque question de ce type pendant l&apos;exécution</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>Répond non</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>Répond non, ainsi qu&apos;à chaque question de ce type pendant l&apos;exécution</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>Répond annuler</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>Ouvre le dossier de destination dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>Affiche ou masque les détails</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>Erreur lors de la lecture des fichiers et dossiers du chemin</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>Erreur lors de la décompression</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>disque plein</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>la destination est en lecture seule</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>la destination n&apos;est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>la destination n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>son nom ne peut pas être transmis à la corbeille</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>il n&apos;y a pas de corbeille</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>aucune corbeille ne l&apos;accepte</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>en lecture seule</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>impossible à créer : permission refusée</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>impossible à créer : %1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>non accessible en écriture : %1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>non accessible en écriture : permission refusée</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>impossible de lire le dossier : %1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>impossible de créer son dossier : %1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1 : testé, avec des avertissements</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1 : extrait, avec des avertissements</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1 : ignoré faute de mot de passe</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1 : la destination se trouve dans le dossier parcouru ; ses archives sont ignorées</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>Impossible d&apos;afficher le sélecteur de dossier.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>parcourir aussi les sous-dossiers directs
de SOURCE</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>donner à chaque archive un dossier à son nom</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>ne donner un dossier à une archive que si
son premier niveau contient plusieurs éléments</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>recréer les dossiers enregistrés dans les
archives</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>remplacer les fichiers existants</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>ne jamais remplacer les fichiers existants</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>demander avant de remplacer (dans un terminal)</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>mots de passe à essayer, un par ligne, dans
l&apos;ordre</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>tester chaque archive sans rien écrire ; les
lignes indiquent « testé » (DEST peut être
omis ; le choix « test seul » de la fenêtre
est ignoré)</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>mettre à la corbeille chaque archive dont
toutes les entrées ont été écrites sans
problème</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>la page de codes des noms non enregistrés en
UTF-8, comme CP866 ou CP932 ; détectée pour
chaque archive si elle n&apos;est pas indiquée</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>n&apos;afficher que les problèmes et le résultat</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>afficher ce texte</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>afficher la version</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Usage :</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>Sans option, ou avec seulement FOLDER, ouvre la fenêtre, avec FOLDER
comme dossier source. Avec --extract, extrait en ligne de commande chaque
archive ZIP de SOURCE (et, avec --subdirs, de ses sous-dossiers directs)
dans DEST. Les options non indiquées viennent des réglages enregistrés.
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>Code de sortie : le plus grave de ce qui s&apos;est passé, dans cet ordre :
5 annulé, 9 une erreur a interrompu l&apos;exécution, 2 une archive a échoué,
3 un mot de passe refusé ou manquant, 6 toutes les archives extraites mais
certaines avec des avertissements, 0 succès. Par ailleurs : 1 aucune
archive trouvée, 4 le dossier source est absent, 64 mauvaise utilisation.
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
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>reste %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder n&apos;accepte que la valeur auto : %1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>aucun écran pour afficher la fenêtre ; utilisez --extract en ligne de commande</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>rien à faire : indiquez --extract SOURCE DEST</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract attend un dossier source et un dossier de destination</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>impossible de lire le fichier de mots de passe %1</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>codage de noms inconnu %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Arrêt en cours…</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>Remplacer %1 ?</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>Dans le dossier : %1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>Dans %1 : %2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>Le fichier existe déjà !</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>testé, %1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>extrait, %1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>testé avec des avertissements, %1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>extrait avec des avertissements, %1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>échec (%1) ; testé : %2</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>échec (%1) ; extrait : %2</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>ignoré faute de mot de passe ; testé : %1</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>ignoré faute de mot de passe ; extrait : %1</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>ignoré faute de mot de passe (%1) ; testé : %2</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>ignoré faute de mot de passe (%1) ; extrait : %2</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>annulé ; testé : %1</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>annulé ; extrait : %1</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1, mis à la corbeille</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1, non mis à la corbeille (%2) : il reste en place</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1 (dans %2)</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>Vous devez indiquer un chemin source et un chemin de destination</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>Erreur – aucun chemin</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>Aucun fichier ZIP trouvé</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>Le dossier de destination est inutilisable : %1 (%2)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>Erreur : %1 – %2</translation>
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
        <translation>Aucun programme n&apos;a pu ouvrir le dossier %1. Un gestionnaire de fichiers est-il installé ?</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>Ouvrir la destination</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>impossible de supprimer %1</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>impossible de créer la clé de registre</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>impossible d&apos;écrire la clé de registre</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>impossible de supprimer la clé de registre</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>La commande du clic droit n&apos;a pas pu être installée entièrement</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>La commande du clic droit n&apos;a pas pu être supprimée entièrement</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>impossible de modifier le réglage %1 de Nemo</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>impossible d&apos;ajouter à %1 (il ne contient aucune action Thunar)</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>Intégrer ZipZorpler à l&apos;Explorateur Windows</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>Intégrer ZipZorpler à l&apos;Explorateur Windows ?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>Ce programme n&apos;est pas encore intégré à l&apos;Explorateur Windows.  Vous pourrez alors lancer l&apos;extraction d&apos;un dossier d&apos;un simple clic droit dans l&apos;Explorateur.</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>Intégrer ZipZorpler au gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>Intégrer ZipZorpler au gestionnaire de fichiers ?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>Ce programme n&apos;est pas encore intégré au gestionnaire de fichiers.  Vous pourrez alors extraire un dossier d&apos;un simple clic droit dans le gestionnaire.</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>Ne plus me demander.</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>Intégrer maintenant ?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>Ce que fait la commande du clic droit</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>La question</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>Plus demandé au démarrage, quelle que soit la réponse</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>Ajoute dès maintenant la commande du clic droit pour les dossiers</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>Laisse le gestionnaire de fichiers tel quel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>Cliquez ici pour en savoir plus</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>Chemin du dossier source</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>Indiquez le chemin du dossier qui contient les fichiers compressés</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>Cliquez ici pour choisir le chemin</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>Chemin du dossier de destination</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>&amp;Zorple</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>Cliquez ici pour arrêter l&apos;extraction</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>Cliquez ici pour les réglages facultatifs</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>Cliquez ici pour quitter</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>État…</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Choisissez un dossier</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>Extrait chaque archive ZIP d&apos;un dossier</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>Cliquez pour afficher la fenêtre À propos</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icône du programme</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>L&apos;icône du programme</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>Libellé du champ du dossier source</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>Libellé du champ du dossier de destination</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>La flèche vers le bas propose les dossiers récents ; on peut y déposer un dossier.</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>Dossier source</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>Une archive déposée donne son dossier.</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>Parcourir pour le dossier source</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>Choisit le dossier source dans un sélecteur de dossier</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>Parcourir pour le dossier de destination</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>Choisit le dossier de destination dans un sélecteur de dossier</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>Ce que fait l&apos;exécution</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>L&apos;avancement de l&apos;exécution</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>illisible</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>Dossier de destination par défaut</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>Garder les sous-dossiers du ZIP</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>Parcourir les sous-dossiers de la source</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>Remplacer les fichiers</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>Demander avant de remplacer</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>Intégrer à l&apos;Explorateur (clic droit sur les dossiers)</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>Intégrer au gestionnaire de fichiers (clic droit sur les dossiers)</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>Extraire dans un sous-dossier au nom du ZIP</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>Seulement si nécessaire (plusieurs éléments)</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>Tester seulement les ZIP (sans rien écrire)</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>Mettre les archives à la corbeille ensuite</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>Un fichier ZIP n&apos;a son propre sous-dossier que s&apos;il contient plus d&apos;un élément à son premier niveau</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>&amp;Noms non UTF-8 :</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Détecter</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Parcourir</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Choisissez un dossier</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>Les choix que suit chaque exécution, conservés pour le prochain démarrage</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>Remplit le champ de destination avec le dossier ci-dessous à chaque démarrage</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>Recrée les dossiers enregistrés dans les archives</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>Cherche aussi des archives dans les sous-dossiers directs de la source</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>Remplace les fichiers existants sans demander</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>Demande avant de remplacer un fichier existant</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>Ajoute une commande pour les dossiers au menu du clic droit du gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>Donne à chaque archive un dossier à son nom</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>Une archive n&apos;a son propre dossier que si elle contient plus d&apos;un élément à son premier niveau</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>Teste chaque archive sans rien écrire</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>Met à la corbeille chaque archive extraite sans problème</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>Libellé du champ de la page de codes</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>Noms non UTF-8</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>La page de codes des noms non enregistrés en UTF-8 ; « Détecter » la trouve pour chaque archive</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>Dossier de destination par défaut</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>Le dossier dont le champ de destination est rempli</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>Parcourir pour le dossier de destination par défaut</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>Choisit le dossier de destination par défaut dans un sélecteur de dossier</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>Enregistre les options et ferme</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>Ferme sans enregistrer les options</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>Saisie du mot de passe</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>Archive :</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Masquer</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>Incorrect. Réessayez :</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>Demande le mot de passe d&apos;une archive chiffrée</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>Libellé du nom de l&apos;archive</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>L&apos;archive qui demande un mot de passe</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>Libellé du champ du mot de passe</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>Le mot de passe de l&apos;archive nommée ci-dessus</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>Affiche le mot de passe sous forme d&apos;étoiles</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>Essaie le mot de passe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>Ferme sans mot de passe</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>Dossiers récents</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>Les dossiers des dernières exécutions, du plus récent au plus ancien</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>Aucun fichier ZIP trouvé</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>Archives testées : %1 sur %2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>Archives extraites : %1 sur %2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>avec avertissements : %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>en échec : %1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>sans mot de passe : %1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>annulées : %1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>Fichiers : %1 (%2)</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>Dans : %1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>Extraction réussie</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>Extraction terminée</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>Aucun fichier ZIP n&apos;a été trouvé dans le dossier indiqué.</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>Le mot de passe était incorrect.</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>Le chemin source indiqué n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>L&apos;opération a été annulée. Tous les fichiers n&apos;ont pas été extraits</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>Une erreur s&apos;est produite.  Un ou plusieurs fichiers de l&apos;archive sont peut-être endommagés</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>Test réussi</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>Test terminé</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>L&apos;opération a été annulée. Tous les fichiers n&apos;ont pas été testés</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>Test :</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>Extraction :</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>(%1 sur %2)</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] oui, [n] non, [A] tous, [N] aucun, [c] annuler :</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] oui, [n] non, [c] annuler :</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Mot de passe de %1 :</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>Mot de passe de %1 (Entrée : le même qu&apos;avant) :</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Mot de passe erroné.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>Erreur : %1. %2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>Impossible d&apos;ouvrir la page web.</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>Ouvrir la destination</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variable objet ou variable de bloc With non définie</translation>
    </message>
</context>
</TS>
