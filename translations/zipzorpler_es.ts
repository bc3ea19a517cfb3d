<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versión </translation>
    </message>
    <message>
        <source>Please report any bugs or additional features that you think should be included with this program and I shall do my best.  Thank you for using my program.</source>
        <translation>Informe de cualquier error o de las funciones que crea que debería incluir este programa y haré lo que pueda.  Gracias por usar mi programa.</translation>
    </message>
    <message>
        <source>Click Here To E-Mail</source>
        <translation>Haga clic aquí para enviar un correo</translation>
    </message>
    <message>
        <source>Click Here To Go To Webpage</source>
        <translation>Haga clic aquí para ir a la página web</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>About Zip Zorpler</source>
        <translation>Acerca de Zip Zorpler</translation>
    </message>
    <message>
        <source>The program&apos;s version and its maker</source>
        <translation>La versión del programa y su autor</translation>
    </message>
    <message>
        <source>The program&apos;s name</source>
        <translation>El nombre del programa</translation>
    </message>
    <message>
        <source>The program&apos;s version</source>
        <translation>La versión del programa</translation>
    </message>
    <message>
        <source>Who made the program</source>
        <translation>Quién hizo el programa</translation>
    </message>
    <message>
        <source>A request for feedback</source>
        <translation>Una petición de comentarios</translation>
    </message>
    <message>
        <source>Link: click to write to the maker</source>
        <translation>Enlace: haga clic para escribir al autor</translation>
    </message>
    <message>
        <source>Link: click to open the maker&apos;s web page</source>
        <translation>Enlace: haga clic para abrir la página web del autor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>Cierra la ventana Acerca de</translation>
    </message>
</context>
<context>
    <name>Accessibility</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>No icon</source>
        <translation>Sin icono</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>El mensaje</translation>
    </message>
    <message>
        <source>The kind of message</source>
        <translation>El tipo de mensaje</translation>
    </message>
    <message>
        <source>More about the message</source>
        <translation>Más sobre el mensaje</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>A line for each archive the run came to</source>
        <translation>Una línea por cada archivo que se procesó</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Cierra el mensaje</translation>
    </message>
    <message>
        <source>Answers yes</source>
        <translation>Responde sí</translation>
    </message>
    <message>
        <source>Answers yes, and the same to every such question of this run</source>
        <translation>Responde sí, también a cada pregunta igual de esta ejecución</translation>
    </message>
    <message>
        <source>Answers no</source>
        <translation>Responde no</translation>
    </message>
    <message>
        <source>Answers no, and the same to every such question of this run</source>
        <translation>Responde no, también a cada pregunta igual de esta ejecución</translation>
    </message>
    <message>
        <source>Answers cancel</source>
        <translation>Responde cancelar</translation>
    </message>
    <message>
        <source>Opens the destination folder in the file manager</source>
        <translation>Abre la carpeta de destino en el gestor de archivos</translation>
    </message>
    <message>
        <source>Shows or hides the details</source>
        <translation>Muestra u oculta los detalles</translation>
    </message>
</context>
<context>
    <name>ArchiveWalk</name>
    <message>
        <source>Error in retrieving Files and Folders from Path</source>
        <translation>Error al leer los archivos y carpetas de la ruta</translation>
    </message>
    <message>
        <source>Error In UnZipping</source>
        <translation>Error al descomprimir</translation>
    </message>
    <message>
        <source>disk full</source>
        <translation>disco lleno</translation>
    </message>
    <message>
        <source>the destination is read-only</source>
        <translation>el destino es de solo lectura</translation>
    </message>
    <message>
        <source>the destination is not writable</source>
        <translation>no se puede escribir en el destino</translation>
    </message>
    <message>
        <source>the destination is not a folder</source>
        <translation>el destino no es una carpeta</translation>
    </message>
    <message>
        <source>its name cannot be handed to the trash</source>
        <translation>su nombre no se puede pasar a la papelera</translation>
    </message>
    <message>
        <source>there is no trash</source>
        <translation>no hay papelera</translation>
    </message>
    <message>
        <source>no trash takes it</source>
        <translation>ninguna papelera lo admite</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>read-only</source>
        <translation>solo lectura</translation>
    </message>
    <message>
        <source>cannot be created: permission denied</source>
        <translation>no se puede crear: permiso denegado</translation>
    </message>
    <message>
        <source>cannot be created: %1</source>
        <translation>no se puede crear: %1</translation>
    </message>
    <message>
        <source>not writable: %1</source>
        <translation>no se puede escribir: %1</translation>
    </message>
    <message>
        <source>not writable: permission denied</source>
        <translation>no se puede escribir: permiso denegado</translation>
    </message>
    <message>
        <source>the folder cannot be read: %1</source>
        <translation>no se puede leer la carpeta: %1</translation>
    </message>
    <message>
        <source>cannot create its folder: %1</source>
        <translation>no se puede crear su carpeta: %1</translation>
    </message>
    <message>
        <source>%1: tested, with warnings</source>
        <translation>%1: comprobado, con advertencias</translation>
    </message>
    <message>
        <source>%1: extracted, with warnings</source>
        <translation>%1: extraído, con advertencias</translation>
    </message>
    <message>
        <source>%1: skipped for want of a password</source>
        <translation>%1: omitido por falta de contraseña</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>%1: the destination lies in the searched folder; the archives in it are skipped</source>
        <translation>%1: el destino está dentro de la carpeta examinada; se omiten sus archivos comprimidos</translation>
    </message>
</context>
<context>
    <name>BrowseForFolder</name>
    <message>
        <source>The folder chooser could not be shown.</source>
        <translation>No se pudo mostrar el selector de carpetas.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>search the direct subfolders of SOURCE too</source>
        <translation>buscar también en las subcarpetas directas
de SOURCE</translation>
    </message>
    <message>
        <source>give each archive a folder named after it</source>
        <translation>dar a cada archivo comprimido una carpeta
con su nombre</translation>
    </message>
    <message>
        <source>give an archive its folder only when its top
level holds more than one item</source>
        <translation>dar una carpeta a un archivo solo si su nivel
superior contiene más de un elemento</translation>
    </message>
    <message>
        <source>recreate the folders stored in the archives</source>
        <translation>recrear las carpetas guardadas en los archivos</translation>
    </message>
    <message>
        <source>replace existing files</source>
        <translation>sustituir los archivos existentes</translation>
    </message>
    <message>
        <source>never replace existing files</source>
        <translation>no sustituir nunca los archivos existentes</translation>
    </message>
    <message>
        <source>ask before replacing (on a terminal)</source>
        <translation>preguntar antes de sustituir (en un terminal)</translation>
    </message>
    <message>
        <source>passwords to try, one per line, in order</source>
        <translation>contraseñas a probar, una por línea, en orden</translation>
    </message>
    <message>
        <source>check every archive and write nothing; the
lines say &quot;tested&quot; (DEST may be left out;
the window&apos;s test-only choice is not read)</source>
        <translation>comprobar cada archivo comprimido sin escribir
nada; las líneas dicen «comprobado» (DEST
puede omitirse; no se lee la opción «solo
comprobar» de la ventana)</translation>
    </message>
    <message>
        <source>move each archive whose every entry was
written cleanly to the trash</source>
        <translation>mover a la papelera cada archivo cuyas
entradas se escribieron todas sin problemas</translation>
    </message>
    <message>
        <source>the code page of entry names not stored as
UTF-8, such as CP866 or CP932; detected for
each archive when not given</source>
        <translation>la página de códigos de los nombres no
guardados en UTF-8, como CP866 o CP932; si no
se indica, se detecta en cada archivo</translation>
    </message>
    <message>
        <source>print only problems and the result</source>
        <translation>mostrar solo los problemas y el resultado</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>mostrar este texto</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>mostrar la versión</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Uso:</translation>
    </message>
    <message>
        <source>With no option, or with only a FOLDER, opens the window, with FOLDER
as its source folder. With --extract, extracts every ZIP archive in
SOURCE (and, with --subdirs, in its direct subfolders) into DEST on the
command line. Options not given come from the saved settings.
</source>
        <translation>Sin opciones, o solo con FOLDER, abre la ventana, con FOLDER como carpeta
de origen. Con --extract, extrae en la línea de órdenes cada archivo ZIP
de SOURCE (y, con --subdirs, de sus subcarpetas directas) en DEST. Las
opciones que no se indiquen se toman de la configuración guardada.
</translation>
    </message>
    <message>
        <source>Exit status: the most severe of what happened, in this order: 5 cancelled,
9 an error ended the run, 2 an archive failed, 3 a password was refused or
missing, 6 every archive extracted but some with warnings, 0 success.
Besides: 1 no archives found, 4 the source folder is missing, 64 bad usage.
</source>
        <translation>Código de salida: lo más grave de lo ocurrido, en este orden: 5 cancelado,
9 un error detuvo la ejecución, 2 falló un archivo, 3 una contraseña fue
rechazada o faltaba, 6 se extrajeron todos los archivos, algunos con
advertencias, 0 éxito. Además: 1 no se encontraron archivos, 4 falta la
carpeta de origen, 64 uso incorrecto.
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
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>quedan %1</translation>
    </message>
    <message>
        <source>--new-folder takes no value but auto: %1</source>
        <translation>--new-folder solo admite el valor auto: %1</translation>
    </message>
    <message>
        <source>no display to show the window on; use --extract on the command line</source>
        <translation>no hay pantalla donde mostrar la ventana; use --extract en la línea de órdenes</translation>
    </message>
    <message>
        <source>nothing to do: give --extract SOURCE DEST</source>
        <translation>nada que hacer: indique --extract SOURCE DEST</translation>
    </message>
    <message>
        <source>--extract takes a source and a destination folder</source>
        <translation>--extract necesita una carpeta de origen y una de destino</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>no se puede leer el archivo de contraseñas %1</translation>
    </message>
    <message>
        <source>unknown name encoding %1</source>
        <translation>codificación de nombres desconocida %1</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>Deteniendo…</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Overwrite %1?</source>
        <translation>¿Sobrescribir %1?</translation>
    </message>
    <message>
        <source>In the folder: %1</source>
        <translation>En la carpeta: %1</translation>
    </message>
    <message>
        <source>In %1: %2</source>
        <translation>En %1: %2</translation>
    </message>
    <message>
        <source>File Already Exists!</source>
        <translation>¡El archivo ya existe!</translation>
    </message>
</context>
<context>
    <name>ExtractionJob</name>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
</context>
<context>
    <name>ExtractionRun</name>
    <message>
        <source>1 file</source>
        <translation>1 archivo</translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>tested, %1</source>
        <translation>comprobado, %1</translation>
    </message>
    <message>
        <source>extracted, %1</source>
        <translation>extraído, %1</translation>
    </message>
    <message>
        <source>tested with warnings, %1</source>
        <translation>comprobado con advertencias, %1</translation>
    </message>
    <message>
        <source>extracted with warnings, %1</source>
        <translation>extraído con advertencias, %1</translation>
    </message>
    <message>
        <source>failed (%1), %2 tested</source>
        <translation>falló (%1); comprobado: %2</translation>
    </message>
    <message>
        <source>failed (%1), %2 extracted</source>
        <translation>falló (%1); extraído: %2</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 tested</source>
        <translation>omitido por falta de contraseña; comprobado: %1</translation>
    </message>
    <message>
        <source>skipped for want of a password, %1 extracted</source>
        <translation>omitido por falta de contraseña; extraído: %1</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 tested</source>
        <translation>omitido por falta de contraseña (%1); comprobado: %2</translation>
    </message>
    <message>
        <source>skipped for want of a password (%1), %2 extracted</source>
        <translation>omitido por falta de contraseña (%1); extraído: %2</translation>
    </message>
    <message>
        <source>cancelled, %1 tested</source>
        <translation>cancelado; comprobado: %1</translation>
    </message>
    <message>
        <source>cancelled, %1 extracted</source>
        <translation>cancelado; extraído: %1</translation>
    </message>
    <message>
        <source>%1, moved to the trash</source>
        <translation>%1, movido a la papelera</translation>
    </message>
    <message>
        <source>%1, not moved to the trash (%2): it stays</source>
        <translation>%1, no se movió a la papelera (%2): se queda</translation>
    </message>
    <message>
        <source>%1 (into %2)</source>
        <translation>%1 (en %2)</translation>
    </message>
    <message>
        <source>You Must Enter A Source And Destination Path</source>
        <translation>Debe indicar una ruta de origen y una de destino</translation>
    </message>
    <message>
        <source>Error - No Path</source>
        <translation>Error: falta la ruta</translation>
    </message>
    <message>
        <source>No Zip Files Found</source>
        <translation>No se encontraron archivos ZIP</translation>
    </message>
    <message>
        <source>The Destination Folder Cannot Be Used: %1 (%2)</source>
        <translation>No se puede usar la carpeta de destino: %1 (%2)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Error: %1 - %2</source>
        <translation>Error: %1 - %2</translation>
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
        <translation>Ningún programa pudo abrir la carpeta %1. ¿Hay un gestor de archivos instalado?</translation>
    </message>
    <message>
        <source>Open Destination</source>
        <translation>Abrir destino</translation>
    </message>
</context>
<context>
    <name>Integration</name>
    <message>
        <source>cannot write %1</source>
        <translation>no se puede escribir %1</translation>
    </message>
    <message>
        <source>cannot delete %1</source>
        <translation>no se puede eliminar %1</translation>
    </message>
    <message>
        <source>cannot create registry key</source>
        <translation>no se puede crear la clave del registro</translation>
    </message>
    <message>
        <source>cannot write registry key</source>
        <translation>no se puede escribir la clave del registro</translation>
    </message>
    <message>
        <source>cannot delete registry key</source>
        <translation>no se puede eliminar la clave del registro</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>The right-click command could not be installed completely</source>
        <translation>No se pudo instalar por completo la orden del clic derecho</translation>
    </message>
    <message>
        <source>The right-click command could not be removed completely</source>
        <translation>No se pudo quitar por completo la orden del clic derecho</translation>
    </message>
    <message>
        <source>cannot change Nemo&apos;s setting %1</source>
        <translation>no se puede cambiar el ajuste %1 de Nemo</translation>
    </message>
    <message>
        <source>cannot add to %1 (it holds no Thunar actions)</source>
        <translation>no se puede añadir a %1 (no contiene acciones de Thunar)</translation>
    </message>
</context>
<context>
    <name>IntegrationPrompt</name>
    <message>
        <source>ZipZorpler Integrate With Windows Explorer</source>
        <translation>Integrar ZipZorpler en el Explorador de Windows</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With Windows Explorer?</source>
        <translation>¿Integrar ZipZorpler en el Explorador de Windows?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with Windows Explorer.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in Windows Explorer.</source>
        <translation>Este programa aún no está integrado en el Explorador de Windows.  Así podrá extraer cualquier carpeta con solo hacer clic derecho sobre ella en el Explorador.</translation>
    </message>
    <message>
        <source>ZipZorpler Integrate With The File Manager</source>
        <translation>Integrar ZipZorpler en el gestor de archivos</translation>
    </message>
    <message>
        <source>Integrate ZipZorpler  With The File Manager?</source>
        <translation>¿Integrar ZipZorpler en el gestor de archivos?</translation>
    </message>
    <message>
        <source>This program Is not yet integrated with the file manager.  This will allow you to start an extraction on any directory simply by right-clicking on the directory in the file manager.</source>
        <translation>Este programa aún no está integrado en el gestor de archivos.  Así podrá extraer cualquier carpeta con solo hacer clic derecho sobre ella.</translation>
    </message>
    <message>
        <source>Don&apos;t Ask Me Again.</source>
        <translation>No volver a preguntar.</translation>
    </message>
    <message>
        <source>Do You Wish To Integrate Now?</source>
        <translation>¿Desea integrarlo ahora?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>What the right-click command does</source>
        <translation>Qué hace la orden del clic derecho</translation>
    </message>
    <message>
        <source>The question</source>
        <translation>La pregunta</translation>
    </message>
    <message>
        <source>Not asked again at start, whichever the answer</source>
        <translation>No se vuelve a preguntar al iniciar, sea cual sea la respuesta</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Adds the right-click command for folders now</source>
        <translation>Añade ahora la orden del clic derecho para carpetas</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Leaves the file manager as it is</source>
        <translation>Deja el gestor de archivos como está</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Click Me For More Info</source>
        <translation>Haga clic para más información</translation>
    </message>
    <message>
        <source>Enter Path To Source Directory</source>
        <translation>Ruta de la carpeta de origen</translation>
    </message>
    <message>
        <source>Enter The Path To The Directory Which Contains the Compressed Files</source>
        <translation>Indique la ruta de la carpeta que contiene los archivos comprimidos</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Examinar</translation>
    </message>
    <message>
        <source>Click Here To Find The Path</source>
        <translation>Haga clic aquí para buscar la ruta</translation>
    </message>
    <message>
        <source>Enter Path To Destination Directory</source>
        <translation>Ruta de la carpeta de destino</translation>
    </message>
    <message>
        <source>&amp;Zorple</source>
        <translation>&amp;Zorple</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Click Here To Stop Extraction</source>
        <translation>Haga clic aquí para detener la extracción</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Click Here For Optional Settings</source>
        <translation>Haga clic aquí para ver las opciones</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Click Here To Exit</source>
        <translation>Haga clic aquí para salir</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>Estado...</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Seleccione una carpeta</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Cancelando…</translation>
    </message>
    <message>
        <source>Extracts every ZIP archive in a folder</source>
        <translation>Extrae cada archivo ZIP de una carpeta</translation>
    </message>
    <message>
        <source>Click to show the About box</source>
        <translation>Haga clic para mostrar la ventana Acerca de</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Icono del programa</translation>
    </message>
    <message>
        <source>The program&apos;s icon</source>
        <translation>El icono del programa</translation>
    </message>
    <message>
        <source>Caption of the source folder box</source>
        <translation>Rótulo del cuadro de la carpeta de origen</translation>
    </message>
    <message>
        <source>Caption of the destination folder box</source>
        <translation>Rótulo del cuadro de la carpeta de destino</translation>
    </message>
    <message>
        <source>The Down arrow offers the recent folders; a folder may be dropped on it.</source>
        <translation>La flecha abajo ofrece las carpetas recientes; se puede soltar una carpeta en él.</translation>
    </message>
    <message>
        <source>Source folder</source>
        <translation>Carpeta de origen</translation>
    </message>
    <message>
        <source>A dropped archive gives its folder.</source>
        <translation>Un archivo comprimido soltado aporta su carpeta.</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Carpeta de destino</translation>
    </message>
    <message>
        <source>Browse for the source folder</source>
        <translation>Buscar la carpeta de origen</translation>
    </message>
    <message>
        <source>Chooses the source folder in a folder chooser</source>
        <translation>Elige la carpeta de origen en un selector de carpetas</translation>
    </message>
    <message>
        <source>Browse for the destination folder</source>
        <translation>Buscar la carpeta de destino</translation>
    </message>
    <message>
        <source>Chooses the destination folder in a folder chooser</source>
        <translation>Elige la carpeta de destino en un selector de carpetas</translation>
    </message>
    <message>
        <source>What the run is doing</source>
        <translation>Qué está haciendo la ejecución</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>How far the run has come</source>
        <translation>Cuánto ha avanzado la ejecución</translation>
    </message>
</context>
<context>
    <name>NativePath</name>
    <message>
        <source>cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Use Default Destination Directory</source>
        <translation>Usar la carpeta de destino predeterminada</translation>
    </message>
    <message>
        <source>Use Subdirectories Inside Zip File</source>
        <translation>Respetar las subcarpetas del ZIP</translation>
    </message>
    <message>
        <source>Check Subdirectories In Source Directory</source>
        <translation>Examinar las subcarpetas del origen</translation>
    </message>
    <message>
        <source>Overwrite Files By Default</source>
        <translation>Sobrescribir archivos</translation>
    </message>
    <message>
        <source>Prompt For Overwrites</source>
        <translation>Preguntar antes</translation>
    </message>
    <message>
        <source>Integrate With Windows Explorer (enable Right-Click on Folders)</source>
        <translation>Integrar en el Explorador (clic derecho en carpetas)</translation>
    </message>
    <message>
        <source>Integrate With The File Manager (enable Right-Click on Folders)</source>
        <translation>Integrar en el gestor de archivos (clic derecho en carpetas)</translation>
    </message>
    <message>
        <source>Unzip Into New SubDirectory Named Same as Zip File</source>
        <translation>Extraer en subcarpeta con el nombre del ZIP</translation>
    </message>
    <message>
        <source>Only When Needed (Several Top-Level Items)</source>
        <translation>Solo si hace falta (varios elementos)</translation>
    </message>
    <message>
        <source>Only Test The Zip Files (Write Nothing)</source>
        <translation>Solo comprobar los ZIP (sin escribir)</translation>
    </message>
    <message>
        <source>Move Archives To The Trash After Extraction</source>
        <translation>Mover los archivos a la papelera después</translation>
    </message>
    <message>
        <source>A Zip File Gets Its Own SubDirectory Only When It Holds More Than One Item At Its Top Level</source>
        <translation>Un archivo ZIP solo recibe su propia subcarpeta si contiene más de un elemento en su nivel superior</translation>
    </message>
    <message>
        <source>&amp;Names Not In UTF-8:</source>
        <translation>&amp;Nombres no UTF-8:</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Detectar</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Examinar</translation>
    </message>
    <message>
        <source>&amp;O.k.</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Select a folder</source>
        <translation>Seleccione una carpeta</translation>
    </message>
    <message>
        <source>The choices every run follows, kept for the next start</source>
        <translation>Las opciones que sigue cada ejecución, guardadas para el próximo inicio</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Fills the destination box with the folder below at every start</source>
        <translation>Rellena el cuadro de destino con la carpeta de abajo en cada inicio</translation>
    </message>
    <message>
        <source>Recreates the folders stored in the archives</source>
        <translation>Recrea las carpetas guardadas en los archivos</translation>
    </message>
    <message>
        <source>Also looks for archives in the direct subfolders of the source</source>
        <translation>Busca también archivos en las subcarpetas directas del origen</translation>
    </message>
    <message>
        <source>Replaces existing files without asking</source>
        <translation>Sustituye los archivos existentes sin preguntar</translation>
    </message>
    <message>
        <source>Asks before an existing file is replaced</source>
        <translation>Pregunta antes de sustituir un archivo existente</translation>
    </message>
    <message>
        <source>Adds a command for folders to the file manager&apos;s right-click menu</source>
        <translation>Añade una orden para carpetas al menú del clic derecho del gestor de archivos</translation>
    </message>
    <message>
        <source>Gives each archive a folder named after it</source>
        <translation>Da a cada archivo comprimido una carpeta con su nombre</translation>
    </message>
    <message>
        <source>An archive gets its own folder only when it holds more than one item at its top level</source>
        <translation>Un archivo comprimido solo recibe su propia carpeta si contiene más de un elemento en su nivel superior</translation>
    </message>
    <message>
        <source>Checks every archive and writes nothing</source>
        <translation>Comprueba cada archivo comprimido sin escribir nada</translation>
    </message>
    <message>
        <source>Moves each archive extracted cleanly to the desktop&apos;s trash</source>
        <translation>Mueve a la papelera cada archivo comprimido extraído sin problemas</translation>
    </message>
    <message>
        <source>Caption of the code page box</source>
        <translation>Rótulo del cuadro de la página de códigos</translation>
    </message>
    <message>
        <source>Names not in UTF-8</source>
        <translation>Nombres no UTF-8</translation>
    </message>
    <message>
        <source>The code page of entry names not stored as UTF-8; Detect finds it for each archive</source>
        <translation>La página de códigos de los nombres no guardados en UTF-8; «Detectar» la averigua en cada archivo</translation>
    </message>
    <message>
        <source>Default destination folder</source>
        <translation>Carpeta de destino predeterminada</translation>
    </message>
    <message>
        <source>The folder the destination box is filled with</source>
        <translation>La carpeta con la que se rellena el cuadro de destino</translation>
    </message>
    <message>
        <source>Browse for the default destination folder</source>
        <translation>Buscar la carpeta de destino predeterminada</translation>
    </message>
    <message>
        <source>Chooses the default destination folder in a folder chooser</source>
        <translation>Elige la carpeta de destino predeterminada en un selector de carpetas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Stores the options and closes</source>
        <translation>Guarda las opciones y cierra</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Closes without storing the options</source>
        <translation>Cierra sin guardar las opciones</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Input Password</source>
        <translation>Introducir contraseña</translation>
    </message>
    <message>
        <source>Password For:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>&amp;Mask Password</source>
        <translation>&amp;Ocultar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Wrong Password. Try Again:</source>
        <translation>Incorrecta. Reinténtelo:</translation>
    </message>
    <message>
        <source>Asks for the password of an encrypted archive</source>
        <translation>Pide la contraseña de un archivo cifrado</translation>
    </message>
    <message>
        <source>Caption of the archive&apos;s name</source>
        <translation>Rótulo del nombre del archivo</translation>
    </message>
    <message>
        <source>The archive that needs a password</source>
        <translation>El archivo que necesita una contraseña</translation>
    </message>
    <message>
        <source>Caption of the password box</source>
        <translation>Rótulo del cuadro de la contraseña</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>The password of the archive named above</source>
        <translation>La contraseña del archivo indicado arriba</translation>
    </message>
    <message>
        <source>Shows the password as stars</source>
        <translation>Muestra la contraseña como asteriscos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Tries the password</source>
        <translation>Prueba la contraseña</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Closes without a password</source>
        <translation>Cierra sin contraseña</translation>
    </message>
</context>
<context>
    <name>PathBoxes</name>
    <message>
        <source>Recent folders</source>
        <translation>Carpetas recientes</translation>
    </message>
    <message>
        <source>The folders of the latest runs, newest first</source>
        <translation>Las carpetas de las últimas ejecuciones, primero las más recientes</translation>
    </message>
</context>
<context>
    <name>RunNotice</name>
    <message>
        <source>No Zip Files Found</source>
        <translation>No se encontraron archivos ZIP</translation>
    </message>
    <message>
        <source>Archives tested: %1 of %2</source>
        <translation>Archivos comprimidos comprobados: %1 de %2</translation>
    </message>
    <message>
        <source>Archives extracted: %1 of %2</source>
        <translation>Archivos comprimidos extraídos: %1 de %2</translation>
    </message>
    <message>
        <source>with warnings: %1</source>
        <translation>con advertencias: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fallidos: %1</translation>
    </message>
    <message>
        <source>without a password: %1</source>
        <translation>sin contraseña: %1</translation>
    </message>
    <message>
        <source>cancelled: %1</source>
        <translation>cancelados: %1</translation>
    </message>
    <message>
        <source>Files: %1 (%2)</source>
        <translation>Archivos: %1 (%2)</translation>
    </message>
    <message>
        <source>Into: %1</source>
        <translation>En: %1</translation>
    </message>
</context>
<context>
    <name>RunState</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Extraction Successful</source>
        <translation>Extracción correcta</translation>
    </message>
    <message>
        <source>Completed Extraction</source>
        <translation>Extracción completada</translation>
    </message>
    <message>
        <source>No Zip Files Could Be Found In The Directory Specified.</source>
        <translation>No se encontró ningún archivo ZIP en la carpeta indicada.</translation>
    </message>
    <message>
        <source>The Password Was Incorrect.</source>
        <translation>La contraseña no era correcta.</translation>
    </message>
    <message>
        <source>The Source Path Given Was Invalid</source>
        <translation>La ruta de origen indicada no es válida</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Extracted</source>
        <translation>Se canceló la operación. No se extrajeron todos los archivos</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>An Error Has Occurred.  One Or More Of The Archived Files May Be Corrupt</source>
        <translation>Se produjo un error.  Es posible que uno o varios archivos comprimidos estén dañados</translation>
    </message>
    <message>
        <source>Test Successful</source>
        <translation>Comprobación correcta</translation>
    </message>
    <message>
        <source>Completed Test</source>
        <translation>Comprobación completada</translation>
    </message>
    <message>
        <source>The Procedure Has Been Canceled. Not All Files Have Been Tested</source>
        <translation>Se canceló la operación. No se comprobaron todos los archivos</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Testing:</source>
        <translation>Comprobando:</translation>
    </message>
    <message>
        <source>Extracting:</source>
        <translation>Extrayendo:</translation>
    </message>
    <message>
        <source>(%1 of %2)</source>
        <translation>(%1 de %2)</translation>
    </message>
</context>
<context>
    <name>TerminalDialogs</name>
    <message>
        <source>[y]es, [n]o, [A]ll, [N]one, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] sí, [n] no, [A] todos, [N] ninguno, [c] cancelar:</translation>
    </message>
    <message>
        <source>[y]es, [n]o, [c]ancel:</source>
        <extracomment>The letters in brackets are the keys that answer, whatever the language.</extracomment>
        <translation>[y] sí, [n] no, [c] cancelar:</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Contraseña de %1:</translation>
    </message>
    <message>
        <source>Password for %1 (Enter: the same as before):</source>
        <translation>Contraseña de %1 (Intro: la misma de antes):</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>Contraseña incorrecta.</translation>
    </message>
</context>
<context>
    <name>UserDialogs</name>
    <message>
        <source>Error: %1. %2</source>
        <translation>Error: %1. %2</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Could Not Open Webpage.</source>
        <translation>No se pudo abrir la página web.</translation>
    </message>
</context>
<context>
    <name>WidgetDialogs</name>
    <message>
        <source>Open Destination</source>
        <translation>Abrir destino</translation>
    </message>
</context>
<context>
    <name>WindowMover</name>
    <message>
        <source>Object variable or With block variable not set</source>
        <translation>Variable de objeto o bloque With no establecida</translation>
    </message>
</context>
</TS>
