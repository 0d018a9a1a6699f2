<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="fr">
<context>
    <name>plumaro::Accessibility</name>
    <message>
        <location filename="../app/accessibility.cpp" line="+258"/>
        <source>Retour au menu principal</source>
        <translation>Volver al menú principal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retour à la connexion</source>
        <translation>Volver al inicio de sesión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Afficher le mot de passe</source>
        <translation>Mostrar la contraseña</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Masquer le mot de passe</source>
        <translation>Ocultar la contraseña</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Langue</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe affiché</source>
        <translation>Contraseña visible</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe masqué</source>
        <translation>Contraseña oculta</translation>
    </message>
</context>
<context>
    <name>plumaro::Login</name>
    <message>
        <location filename="../screens/accounts/login_screen.cpp" line="+128"/>
        <source>Vous n&apos;avez pas de compte ? </source>
        <translation>¿No tienes cuenta? </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Créez-en un !</source>
        <translation>¡Crea una!</translation>
    </message>
</context>
<context>
    <name>plumaro::Plumaro</name>
    <message>
        <location filename="../screens/workspace/search_screen.cpp" line="+34"/>
        <source>Aucun fichier trouvé.</source>
        <translation>No se ha encontrado ningún archivo.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln fichier(s) trouvé(s)</source>
        <translation>
            <numerusform>%Ln archivo encontrado</numerusform>
            <numerusform>%Ln archivos encontrados</numerusform>
        </translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+14"/>
        <source>Rechercher</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Nom du fichier</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Effacer la recherche</source>
        <translation>Borrar la búsqueda</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Résultats</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <location filename="../app/application.cpp" line="+162"/>
        <location line="+5"/>
        <location filename="../app/Plumaro.cpp" line="+75"/>
        <location line="+239"/>
        <location line="+9"/>
        <location filename="../app/store_bridge.cpp" line="+65"/>
        <location line="+59"/>
        <location line="+18"/>
        <location line="+141"/>
        <location filename="../app/sync_bridge.cpp" line="+115"/>
        <location line="+31"/>
        <location line="+5"/>
        <location filename="../screens/accounts/account_restore.cpp" line="+103"/>
        <location line="+8"/>
        <location line="+28"/>
        <location line="+77"/>
        <location line="+8"/>
        <location filename="../screens/accounts/login_screen.cpp" line="+131"/>
        <location line="+16"/>
        <location line="+8"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="+98"/>
        <location line="+8"/>
        <location filename="../screens/agenda/homework_window.cpp" line="+177"/>
        <location line="+5"/>
        <location line="+6"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="+138"/>
        <location line="+6"/>
        <location line="+6"/>
        <location filename="../screens/gradebook/export.cpp" line="+278"/>
        <location line="+25"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+395"/>
        <location line="+5"/>
        <location line="+11"/>
        <location line="+7"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="+409"/>
        <location line="+8"/>
        <location line="+150"/>
        <location filename="../screens/workspace/account_backup.cpp" line="+67"/>
        <location line="+9"/>
        <location line="+35"/>
        <location filename="../screens/workspace/import_window.cpp" line="+246"/>
        <location line="+239"/>
        <location line="+2"/>
        <location filename="../screens/workspace/move_window.cpp" line="+115"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+172"/>
        <location line="+253"/>
        <location line="+30"/>
        <location line="+43"/>
        <location line="+191"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="+289"/>
        <location line="+13"/>
        <location line="+21"/>
        <location line="+74"/>
        <location line="+51"/>
        <location line="+13"/>
        <location line="+29"/>
        <location filename="../screens/workspace/workspace.cpp" line="+88"/>
        <location line="+4"/>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Plumaro est déjà ouvert, mais sa fenêtre ne répond pas. Fermez-la, puis relancez Plumaro.</source>
        <translation>Plumaro ya está abierto, pero su ventana no responde. Ciérrala y vuelve a abrir Plumaro.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Plumaro est déjà ouvert, mais ce lancement ne peut pas lui transmettre de fichiers. Utilisez la fenêtre déjà ouverte.</source>
        <translation>Plumaro ya está abierto, pero esta vez no se le pueden pasar archivos. Usa la ventana que ya está abierta.</translation>
    </message>
    <message>
        <location filename="../app/data_folder.cpp" line="+33"/>
        <source>Aucun dossier personnel n&apos;est connu pour cet utilisateur.</source>
        <translation>No se conoce ninguna carpeta personal para este usuario.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Le dossier personnel « %1 » n&apos;existe pas.</source>
        <translation>La carpeta personal «%1» no existe.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>« %1 », qui devrait être le dossier personnel, n&apos;est pas un dossier.</source>
        <translation>«%1», que debería ser la carpeta personal, no es una carpeta.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver dans le dossier « Documents/Plumaro » du dossier personnel.</source>
        <translation>Plumaro no puede usar su carpeta de datos, que debe ser la carpeta «Documents/Plumaro» de la carpeta personal.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver ici :
%1</source>
        <translation>Plumaro no puede usar su carpeta de datos, que debe estar aquí:
%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rien ne sera enregistré tant que ce dossier ne sera pas utilisable.</source>
        <translation>No se guardará nada hasta que esta carpeta se pueda usar.</translation>
    </message>
    <message>
        <location filename="../app/failure_text.cpp" line="+17"/>
        <source>Le disque est plein.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le disque est en lecture seule.</source>
        <translation>El disco es de solo lectura.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le dossier n&apos;est pas accessible en écriture.</source>
        <translation>No se puede escribir en la carpeta.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Un fichier ou un dossier du même nom est dans le chemin.</source>
        <translation>Un archivo o una carpeta con el mismo nombre está en la ruta.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le fichier est trop grand pour ce disque.</source>
        <translation>El archivo es demasiado grande para este disco.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom est trop long pour le système de fichiers.</source>
        <translation>El nombre es demasiado largo para el sistema de archivos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le dossier n&apos;existe plus.</source>
        <translation>La carpeta ya no existe.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le chemin passe par un lien symbolique, qui n&apos;est pas suivi.</source>
        <translation>La ruta pasa por un enlace simbólico, que no se sigue.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le disque a signalé une erreur de lecture ou d&apos;écriture.</source>
        <translation>El disco ha indicado un error de lectura o escritura.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La mémoire manque.</source>
        <translation>No hay memoria suficiente.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Trop de fichiers sont ouverts.</source>
        <translation>Hay demasiados archivos abiertos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le système a refusé l&apos;opération (erreur %1).</source>
        <translation>El sistema ha rechazado la operación (error %1).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Vous n&apos;avez pas le droit de lire ce dossier.</source>
        <translation>No tienes permiso para leer esta carpeta.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vous n&apos;avez pas le droit de lire ce fichier.</source>
        <translation>No tienes permiso para leer este archivo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier « %1 » n&apos;a pas pu être lu : rien n&apos;y est écrit tant que Plumaro reste ouvert.</source>
        <translation>No se ha podido leer el archivo «%1»: no se escribirá nada en él mientras Plumaro siga abierto.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Une partie de Plumaro est absente ou abîmée : réinstallez Plumaro.</source>
        <translation>Falta una parte de Plumaro o está dañada: vuelve a instalar Plumaro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation>Se ha producido un error inesperado.</translation>
    </message>
    <message>
        <location filename="../app/Plumaro.cpp" line="-8"/>
        <source>Le fichier « %1 » est endommagé et n&apos;a pas pu être lu. Rien n&apos;est perdu : il a été mis de côté sous le nom « %2 ».
%3</source>
        <translation>El archivo «%1» está dañado y no se ha podido leer. No se ha perdido nada: se ha apartado con el nombre «%2».
%3</translation>
    </message>
    <message>
        <location filename="../app/qt_platform.cpp" line="+34"/>
        <source>Oui</source>
        <translation>Sí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+54"/>
        <location filename="../screens/workspace/settings_window.cpp" line="-553"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/accounts/account_restore.cpp" line="-23"/>
        <location filename="../screens/workspace/import_window.cpp" line="-339"/>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location filename="../app/store_bridge.cpp" line="-241"/>
        <source>Vous n&apos;avez pas le droit de le lire.</source>
        <translation>No tienes permiso para leerlo.</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n matière(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n asignatura ilegible se ha dejado tal cual en %1</numerusform>
            <numerusform>%n asignaturas ilegibles se han dejado tal cual en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n note(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n nota ilegible se ha dejado tal cual en %1</numerusform>
            <numerusform>%n notas ilegibles se han dejado tal cual en %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Le fichier « %1 » ne peut pas être lu : %2
Il a été laissé tel quel et rien n&apos;y sera écrit tant que Plumaro reste ouvert. %3</source>
        <translation>El archivo «%1» no se puede leer: %2
Se ha dejado tal cual y no se escribirá nada en él mientras Plumaro siga abierto. %3</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Aucun compte ne peut être ouvert ni créé.</source>
        <translation>No se puede abrir ni crear ninguna cuenta.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Plumaro repart avec une liste de comptes vide.</source>
        <translation>Plumaro vuelve a empezar con una lista de cuentas vacía.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Plumaro repart avec la dernière liste de comptes qu&apos;il avait pu lire.</source>
        <translation>Plumaro vuelve a empezar con la última lista de cuentas que pudo leer.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="-37"/>
        <source>Ce nom d&apos;utilisateur existe déjà.</source>
        <translation>Este nombre de usuario ya existe.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="+52"/>
        <source>Le compte n&apos;a pas pu être créé.</source>
        <translation>No se ha podido crear la cuenta.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La fin du tutoriel n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar el final del tutorial.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le mot de passe n&apos;a pas pu être enregistré sous sa forme protégée.</source>
        <translation>No se ha podido guardar la contraseña en su forma protegida.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Les matières par défaut sont affichées.</source>
        <translation>Se muestran las asignaturas predeterminadas.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Les matières par défaut n&apos;ont pas pu être remises en place.</source>
        <translation>No se han podido volver a poner las asignaturas predeterminadas.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Les matières par défaut ont été remises en place.</source>
        <translation>Se han vuelto a poner las asignaturas predeterminadas.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les matières enregistrées entre-temps par un autre ordinateur sont affichées.</source>
        <translation>Se muestran las asignaturas guardadas mientras tanto por otro ordenador.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Le carnet de notes est affiché vide.</source>
        <translation>El cuaderno de notas se muestra vacío.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le carnet de notes repart vide.</source>
        <translation>El cuaderno de notas vuelve a empezar vacío.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+551"/>
        <source>« %1 » : %2</source>
        <translation>«%1»: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+3"/>
        <source>Le dossier de ces matières n&apos;a pas pu être créé ; leurs fichiers ne peuvent être ni ouverts ni importés :
</source>
        <translation>No se ha podido crear la carpeta de estas asignaturas; sus archivos no se pueden abrir ni importar:
</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+43"/>
        <location filename="../app/sync_bridge.cpp" line="-41"/>
        <location line="+8"/>
        <location line="+154"/>
        <location filename="../screens/accounts/account_restore.cpp" line="-37"/>
        <location line="+70"/>
        <location line="+19"/>
        <location filename="../screens/accounts/accounts.cpp" line="+35"/>
        <location filename="../screens/accounts/login_screen.cpp" line="-17"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="-5"/>
        <location filename="../screens/gradebook/export.cpp" line="-37"/>
        <location line="+72"/>
        <location filename="../screens/workspace/account_backup.cpp" line="+23"/>
        <location filename="../screens/workspace/import_window.cpp" line="+341"/>
        <location filename="../screens/workspace/move_window.cpp" line="-58"/>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-72"/>
        <source>Aucune note à exporter.</source>
        <translation>No hay notas para exportar.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Carnet de notes - %1</source>
        <translation>Cuaderno de notas - %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter les notes</source>
        <translation>Exportar las notas</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tableur CSV (*.csv)</source>
        <translation>Hoja de cálculo CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Rapport PDF (*.pdf)</source>
        <translation>Informe PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choisissez un nom de fichier qui se termine par .csv ou .pdf.</source>
        <translation>Elige un nombre de archivo que termine en .csv o .pdf.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d&apos;une de vos matières.</source>
        <translation>Las notas no se pueden exportar aquí: esta carpeta forma parte de los datos de Plumaro. Elige otra carpeta o la carpeta de una de tus asignaturas.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L&apos;ancien fichier ne pourra pas être récupéré.</source>
        <translation>«%1» ya existe y no se puede mover a la papelera.
¿Quieres reemplazarlo para siempre? El archivo antiguo no se podrá recuperar.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Les notes n&apos;ont pas pu être exportées.</source>
        <translation>No se han podido exportar las notas.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Les notes ont été exportées dans « %1 ».</source>
        <translation>Las notas se han exportado a «%1».</translation>
    </message>
    <message>
        <location filename="../app/store_bridge.cpp" line="+1"/>
        <source>Ce compte a %1 matières : seules les %2 premières sont affichées.</source>
        <translation>Esta cuenta tiene %1 asignaturas: solo se muestran las %2 primeras.</translation>
    </message>
    <message numerus="yes">
        <location filename="../app/sync_bridge.cpp" line="-222"/>
        <source>%n compte(s) repris de « %1 ».</source>
        <translation>
            <numerusform>Se ha recuperado %n cuenta de «%1».</numerusform>
            <numerusform>Se han recuperado %n cuentas de «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>Se ha recuperado %n asignatura de «%1».</numerusform>
            <numerusform>Se han recuperado %n asignaturas de «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n devoir(s) repris de « %1 ».</source>
        <translation>
            <numerusform>Se ha recuperado %n tarea de «%1».</numerusform>
            <numerusform>Se han recuperado %n tareas de «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n élément(s) de l&apos;agenda repris de « %1 ».</source>
        <translation>
            <numerusform>Se ha recuperado %n elemento de la agenda de «%1».</numerusform>
            <numerusform>Se han recuperado %n elementos de la agenda de «%1».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n note(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>Se ha recuperado %n nota de «%1».</numerusform>
            <numerusform>Se han recuperado %n notas de «%1».</numerusform>
        </translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+6"/>
        <source>Le carnet de notes repart de celui de cette fenêtre.</source>
        <translation>El cuaderno de notas vuelve a empezar desde el de esta ventana.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ces notes n&apos;étaient plus dans le carnet : elles ont déjà été supprimées ou modifiées sur un autre ordinateur.</source>
        <translation>Estas notas ya no estaban en el cuaderno: ya se han borrado o cambiado en otro ordenador.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cette note n&apos;est plus dans le carnet : elle n&apos;a pas pu être modifiée.</source>
        <translation>Esta nota ya no está en el cuaderno: no se ha podido modificar.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cette note n&apos;était plus dans le carnet : elle a déjà été supprimée ou modifiée sur un autre ordinateur.</source>
        <translation>Esta nota ya no estaba en el cuaderno: ya se ha borrado o modificado en otro ordenador.</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+6"/>
        <source>Les matières repartent de celles de cette fenêtre.</source>
        <translation>Las asignaturas vuelven a empezar desde las de esta ventana.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : sa couleur n&apos;a pas été changée.</source>
        <translation>La asignatura «%1» ya no está en la lista: su color no se ha cambiado.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : son coefficient n&apos;a pas été changé.</source>
        <translation>La asignatura «%1» ya no está en la lista: su coeficiente no se ha cambiado.</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date.</source>
        <translation>La copia se guarda al lado, con un nombre que termina en «.merged-» seguido de la fecha.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les copies sont gardées à côté, sous un nom qui finit par « .merged- » suivi de la date.</source>
        <translation>Las copias se guardan al lado, con un nombre que termina en «.merged-» seguido de la fecha.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/account_restore.cpp" line="-212"/>
        <source>Le fichier « %1 » ne peut pas être lu : %2
Rien n&apos;a été changé.</source>
        <translation>El archivo «%1» no se puede leer: %2
No se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ce fichier n&apos;est pas une sauvegarde de compte Plumaro : rien n&apos;a été changé.</source>
        <translation>Este archivo no es una copia de seguridad de una cuenta de Plumaro: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette sauvegarde est abîmée ou incomplète : rien n&apos;a été changé.</source>
        <translation>Esta copia de seguridad está dañada o incompleta: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette sauvegarde contient des éléments qu&apos;une sauvegarde de Plumaro ne contient jamais (un chemin qui sort de son dossier, un lien ou un fichier spécial) : elle a été refusée et rien n&apos;a été changé.</source>
        <translation>Esta copia de seguridad contiene elementos que una copia de Plumaro nunca contiene (una ruta que sale de su carpeta, un enlace o un archivo especial): se ha rechazado y no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cette sauvegarde est anormalement grande (taille ou nombre de fichiers) : elle a été refusée et rien n&apos;a été changé.</source>
        <translation>Esta copia de seguridad es demasiado grande (por tamaño o número de archivos): se ha rechazado y no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cette sauvegarde a été faite par une version plus récente de Plumaro : mettez Plumaro à jour pour la restaurer. Rien n&apos;a été changé.</source>
        <translation>Esta copia de seguridad se hizo con una versión más reciente de Plumaro: actualiza Plumaro para restaurarla. No se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Il n&apos;y a pas assez de place sur le disque pour restaurer cette sauvegarde : rien n&apos;a été changé.</source>
        <translation>No hay espacio suficiente en el disco para restaurar esta copia de seguridad: no se ha cambiado nada.</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n nota</numerusform>
            <numerusform>%n notas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s)</source>
        <translation>
            <numerusform>%n asignatura</numerusform>
            <numerusform>%n asignaturas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <location filename="../screens/workspace/import_window.cpp" line="-171"/>
        <source>%n fichier(s)</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le compte « %1 » contenait déjà tout ce que contient cette sauvegarde : rien n&apos;a été changé.</source>
        <translation>La cuenta «%1» ya tenía todo lo que contiene esta copia de seguridad: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La sauvegarde a été ajoutée au compte « %1 ».</source>
        <translation>La copia de seguridad se ha añadido a la cuenta «%1».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> et </source>
        <translation> y </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>La sauvegarde a été ajoutée au compte « %1 » : %2 en plus.</source>
        <translation>La copia de seguridad se ha añadido a la cuenta «%1»: %2 más.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
« %1 » n&apos;est pas le même que le vôtre : il a été gardé à côté, sous le nom « %2 ».</source>
        <translation>
«%1» no es igual que el tuyo: se ha guardado al lado, con el nombre «%2».</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../screens/workspace/import_window.cpp" line="-114"/>
        <location line="+17"/>
        <location line="+15"/>
        <location line="+71"/>
        <source>
… et %1 autres.</source>
        <translation>
… y %1 más.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Choisissez une seule sauvegarde à la fois. Rien n&apos;a été changé.</source>
        <translation>Elige una sola copia de seguridad cada vez. No se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restauration</source>
        <translation>Restauración</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vérification de la sauvegarde « %1 »…</source>
        <translation>Comprobando la copia de seguridad «%1»…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La sauvegarde n&apos;a pas pu être restaurée : rien n&apos;a été changé.</source>
        <translation>No se ha podido restaurar la copia de seguridad: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Le compte « %1 » n&apos;a pas pu être restauré : rien n&apos;a été changé.</source>
        <translation>No se ha podido restaurar la cuenta «%1»: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Le compte « %1 » a été restauré. Connectez-vous avec son mot de passe habituel.</source>
        <translation>Se ha restaurado la cuenta «%1». Inicia sesión con su contraseña de siempre.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../screens/accounts/login_screen.cpp" line="-118"/>
        <source>Restaurer un compte</source>
        <translation>Restaurar una cuenta</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Le compte « %1 » existe déjà sur cet ordinateur. Entrez son mot de passe pour y ajouter ce que contient la sauvegarde : les notes, les matières et les fichiers qui lui manquent. Rien de ce qu&apos;il contient ne sera remplacé ni supprimé.</source>
        <translation>La cuenta «%1» ya existe en este ordenador. Escribe su contraseña para añadirle lo que contiene la copia de seguridad: las notas, las asignaturas y los archivos que le faltan. No se reemplazará ni se borrará nada de lo que ya tiene.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Mot de passe de « %1 » :</source>
        <translation>Contraseña de «%1»:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mot de passe de « %1 »</source>
        <translation>Contraseña de «%1»</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ajouter au compte</source>
        <translation>Añadir a la cuenta</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Le compte « %1 » n&apos;existe plus sur cet ordinateur. Rien n&apos;a été changé : recommencez la restauration.</source>
        <translation>La cuenta «%1» ya no existe en este ordenador. No se ha cambiado nada: vuelve a empezar la restauración.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mot de passe incorrect : rien n&apos;a été changé.</source>
        <translation>Contraseña incorrecta: no se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Le compte « %1 » est ouvert dans une fenêtre de Plumaro. Déconnectez-vous dans cette fenêtre, puis recommencez. Rien n&apos;a été changé.</source>
        <translation>La cuenta «%1» está abierta en una ventana de Plumaro. Cierra sesión en esa ventana y vuelve a intentarlo. No se ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>La sauvegarde n&apos;a pas pu être entièrement ajoutée au compte « %1 » ; ce qui a déjà été ajouté reste en place, rien n&apos;a été remplacé.</source>
        <translation>La copia de seguridad no se ha podido añadir entera a la cuenta «%1»; lo que ya se ha añadido se queda, no se ha reemplazado nada.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/accounts.cpp" line="+1"/>
        <source>Ce compte est déjà ouvert dans une autre fenêtre de Plumaro. Déconnectez-vous dans cette fenêtre, puis reconnectez-vous ici.</source>
        <translation>Esta cuenta ya está abierta en otra ventana de Plumaro. Cierra sesión en esa ventana y vuelve a iniciar sesión aquí.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/login_screen.cpp" line="+112"/>
        <source>Les comptes ne peuvent pas être ouverts : le dossier de données de Plumaro ne peut pas être utilisé.
</source>
        <translation>No se pueden abrir las cuentas: la carpeta de datos de Plumaro no se puede usar.
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Aucun compte existant. Veuillez créer un compte d&apos;abord.</source>
        <translation>Todavía no hay ninguna cuenta. Crea una cuenta primero.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Le compte « %1 » est endommagé dans users.json : il ne peut pas servir à se connecter. Il a été laissé tel quel dans le fichier.</source>
        <translation>La cuenta «%1» está dañada en users.json: no se puede usar para iniciar sesión. Se ha dejado tal cual en el archivo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nom d&apos;utilisateur ou mot de passe incorrect!</source>
        <translation>¡Nombre de usuario o contraseña incorrectos!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Le compte n&apos;a pas pu être ouvert.</source>
        <translation>No se ha podido abrir la cuenta.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="-71"/>
        <source>Ce nom d&apos;utilisateur ne peut pas servir de nom de dossier : il ne doit pas être fait uniquement de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>Este nombre de usuario no puede servir como nombre de carpeta: no puede estar formado solo por puntos ni contener «/», «\» o «:».</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ce nom d&apos;utilisateur est trop long pour servir de nom de dossier.</source>
        <translation>Este nombre de usuario es demasiado largo para servir como nombre de carpeta.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ce nom d&apos;utilisateur contient un caractère invisible ou de contrôle (retour à la ligne, tabulation, marque de sens d&apos;écriture…) : retapez-le sans ce caractère.</source>
        <translation>Este nombre de usuario contiene un carácter invisible o de control (salto de línea, tabulación, marca de dirección de escritura…): vuelve a escribirlo sin ese carácter.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Veuillez remplir tous les champs.</source>
        <translation>Rellena todos los campos.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vous devez avoir au moins 11 ans.</source>
        <translation>Debes tener al menos 11 años.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Le compte n&apos;a pas pu être créé : le dossier de données de Plumaro n&apos;est pas utilisable.
</source>
        <translation>No se ha podido crear la cuenta: la carpeta de datos de Plumaro no se puede usar.
</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Un dossier « %1 » existait déjà sans compte : il n&apos;est pas donné au nouveau compte, qui commence vide. L&apos;ancien dossier a été gardé tel quel ici :
%2</source>
        <translation>Ya existía una carpeta «%1» sin cuenta: no se da a la nueva cuenta, que empieza vacía. La carpeta antigua se ha guardado tal cual aquí:
%2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Le compte a été créé, mais il n&apos;a pas pu être ouvert ; vous pourrez vous y connecter depuis l&apos;écran de connexion.</source>
        <translation>La cuenta se ha creado, pero no se ha podido abrir; podrás iniciar sesión desde la pantalla de inicio.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/account_backup.cpp" line="-75"/>
        <source>Sauvegarde Plumaro - %1 - %2.zip</source>
        <translation>Copia de Plumaro - %1 - %2.zip</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../screens/workspace/settings_window.cpp" line="-591"/>
        <source>Sauvegarder mon compte</source>
        <translation>Guardar una copia de mi cuenta</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sauvegarde Plumaro (*.zip)</source>
        <translation>Copia de seguridad de Plumaro (*.zip)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choisissez un emplacement en dehors du dossier « Plumaro » (une clé USB, par exemple) : une sauvegarde rangée dans ce dossier serait perdue avec lui. Rien n&apos;a été sauvegardé.</source>
        <translation>Elige un lugar fuera de la carpeta «Plumaro» (un pendrive, por ejemplo): una copia guardada en esa carpeta se perdería con ella. No se ha guardado nada.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>« %1 » est un dossier. Choisissez un nom de fichier pour la sauvegarde. Rien n&apos;a été sauvegardé.</source>
        <translation>«%1» es una carpeta. Elige un nombre de archivo para la copia de seguridad. No se ha guardado nada.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Sauvegarde</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sauvegarde du compte « %1 »…</source>
        <translation>Guardando una copia de la cuenta «%1»…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La sauvegarde n&apos;a pas pu être écrite ; rien n&apos;a été enregistré à cet endroit.</source>
        <translation>No se ha podido escribir la copia de seguridad; no se ha guardado nada en ese lugar.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Un fichier « %1 » est apparu pendant la sauvegarde ; il a été gardé tel quel. Recommencez en choisissant un autre nom.</source>
        <translation>Ha aparecido un archivo «%1» durante la copia de seguridad; se ha dejado tal cual. Vuelve a empezar y elige otro nombre.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Votre compte a été sauvegardé dans « %1 ».
Pour le retrouver sur un autre ordinateur, choisissez « Restaurer un compte » sur l&apos;écran de connexion.</source>
        <translation>Se ha guardado una copia de tu cuenta en «%1».
Para recuperarla en otro ordenador, elige «Restaurar una cuenta» en la pantalla de inicio de sesión.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>

Ces éléments de votre dossier ne sont pas dans la sauvegarde (liens, fichiers spéciaux ou noms illisibles) : </source>
        <translation>

Estos elementos de tu carpeta no están en la copia de seguridad (enlaces, archivos especiales o nombres ilegibles): </translation>
    </message>
    <message>
        <location line="+4"/>
        <source> et %1 autres</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <location filename="../screens/workspace/import_window.cpp" line="-243"/>
        <source>Le fichier n&apos;existe plus.</source>
        <translation>El archivo ya no existe.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+9"/>
        <source>Le fichier n&apos;est pas lisible.</source>
        <translation>El archivo no se puede leer.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>C&apos;est un dossier : seuls des fichiers peuvent être importés.</source>
        <translation>Es una carpeta: solo se pueden importar archivos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce n&apos;est pas un fichier ordinaire.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Importation de « %1 » vers « %2 »…</source>
        <translation>Importando «%1» en «%2»…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
Fichier %1 sur %2</source>
        <translation>
Archivo %1 de %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Importation</source>
        <translation>Importación</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Progression de l&apos;importation</source>
        <translation>Progreso de la importación</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Le fichier « %1 » n&apos;a pas pu être importé dans « %2 ».
%3</source>
        <translation>No se ha podido importar el archivo «%1» en «%2».
%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 fichier sur %1 n&apos;a pas pu être importé dans « %2 » :</source>
        <translation>1 de %1 archivos no se ha podido importar en «%2»:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 fichiers sur %2 n&apos;ont pas pu être importés dans « %3 » :</source>
        <translation>%1 de %2 archivos no se han podido importar en «%3»:</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+17"/>
        <source>
« %1 » : %2</source>
        <translation>
«%1»: %2</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>« %1 » a été importé dans « %2 », mais le disque n&apos;a pas confirmé son enregistrement : il pourrait manquer après une coupure de courant.
%3</source>
        <translation>«%1» se ha importado en «%2», pero el disco no ha confirmado que se haya guardado: podría faltar tras un corte de luz.
%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 fichiers ont été importés dans « %2 », mais le disque n&apos;a pas confirmé leur enregistrement : ils pourraient manquer après une coupure de courant.</source>
        <translation>Se han importado %1 archivos en «%2», pero el disco no ha confirmado que se hayan guardado: podrían faltar tras un corte de luz.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>« %1 » a été importé dans « %2 » sous le nom « %3 » : un autre fichier nommé « %1 » y est apparu pendant l&apos;importation, il a été gardé.</source>
        <translation>«%1» se ha importado en «%2» con el nombre «%3»: otro archivo llamado «%1» apareció allí durante la importación y se ha conservado.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>« %1 » est un dossier : seuls des fichiers peuvent être importés. Rien n&apos;a été copié.</source>
        <translation>«%1» es una carpeta: solo se pueden importar archivos. No se ha copiado nada.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Importer vers...</source>
        <translation>Importar en...</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Fichier reçu au lancement de Plumaro :</source>
        <translation>Archivo recibido al abrir Plumaro:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fichiers reçus au lancement de Plumaro :</source>
        <translation>Archivos recibidos al abrir Plumaro:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>« %1 »</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Importer %1 vers « %2 »</source>
        <translation>Importar %1 en «%2»</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Ce fichier se trouve dans le dossier d&apos;un autre compte : il ne peut pas être importé.</source>
        <translation>Este archivo está en la carpeta de otra cuenta: no se puede importar.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce fichier fait partie des données de Plumaro : il ne peut pas être importé.</source>
        <translation>Este archivo forma parte de los datos de Plumaro: no se puede importar.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le dossier de cette matière mène hors de votre dossier personnel.</source>
        <translation>La carpeta de esta asignatura lleva fuera de tu carpeta personal.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Un autre fichier de ce nom fait partie de la même importation.</source>
        <translation>Otro archivo con este nombre forma parte de la misma importación.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Un dossier de ce nom est déjà dans la matière.</source>
        <translation>Ya hay una carpeta con este nombre en la asignatura.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-25"/>
        <location filename="../screens/workspace/import_window.cpp" line="+10"/>
        <source>Remplacer</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <location filename="../screens/workspace/import_window.cpp" line="+1"/>
        <source>« %1 » est déjà dans « %2 » et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L&apos;ancien fichier ne pourra pas être récupéré.</source>
        <translation>«%1» ya está en «%2» y no se puede mover a la papelera.
¿Quieres reemplazarlo para siempre? El archivo antiguo no se podrá recuperar.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier a changé pendant sa copie (un autre programme l&apos;écrit peut-être encore) : il n&apos;a pas été importé. Réessayez quand il ne change plus.</source>
        <translation>El archivo ha cambiado mientras se copiaba (puede que otro programa lo siga escribiendo): no se ha importado. Vuelve a intentarlo cuando deje de cambiar.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/move_window.cpp" line="-10"/>
        <source>Les dossiers de la matière n&apos;ont pas pu être lus.</source>
        <translation>No se han podido leer las carpetas de la asignatura.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Il n&apos;y a aucun autre dossier où déplacer « %1 ». « Nouveau dossier » en crée un.</source>
        <translation>No hay ninguna otra carpeta a la que mover «%1». «Nueva carpeta» crea una.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="+373"/>
        <source>Renommer (F2)</source>
        <translation>Renombrar (F2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/workspace/move_window.cpp" line="+6"/>
        <source>Déplacer vers…</source>
        <translation>Mover a…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/workspace/search_results.cpp" line="+66"/>
        <source>Ouvrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Ouvrir </source>
        <translation>Abrir </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Déplacer %1 vers…</source>
        <translation>Mover %1 a…</translation>
    </message>
    <message>
        <location filename="../screens/workspace/move_window.cpp" line="+28"/>
        <source>Déplacer « %1 » vers « %2 »</source>
        <translation>Mover «%1» a «%2»</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-5"/>
        <source>« %1 » n&apos;a pas été déplacé.</source>
        <translation>«%1» no se ha movido.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="-39"/>
        <source>Paramètres</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Coef.</source>
        <translation>Coef.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Nom de la matière </source>
        <translation>Nombre de la asignatura </translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="-2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Renommer </source>
        <translation>Renombrar </translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Changer la couleur de </source>
        <translation>Cambiar el color de </translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="-2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Supprimer </source>
        <translation>Borrar </translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Coefficient de </source>
        <translation>Coeficiente de </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : elle a été renommée ou supprimée sur un autre ordinateur.</source>
        <translation>La asignatura «%1» ya no está en la lista: se ha renombrado o borrado en otro ordenador.</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Le nom de la matière ne peut pas être vide.</source>
        <translation>El nombre de la asignatura no puede estar vacío.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom de la matière ne peut pas contenir de caractère de contrôle (comme un retour à la ligne) ni de marque de sens d&apos;écriture.</source>
        <translation>El nombre de la asignatura no puede contener caracteres de control (como un salto de línea) ni marcas de dirección de escritura.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Un nom de matière ne peut pas être fait que de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>El nombre de una asignatura no puede estar formado solo por puntos ni contener «/», «\» o «:».</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-409"/>
        <source>« config.json », « notes.json » et les noms commençant par « .plumaro- » sont réservés à Plumaro.</source>
        <translation>«config.json», «notes.json» y los nombres que empiezan por «.plumaro-» están reservados para Plumaro.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>« terms.json » et les noms des années gardées (comme « notes-2025-2026.json ») sont réservés à Plumaro.</source>
        <translation>«terms.json» y los nombres de los años guardados (como «notes-2025-2026.json») están reservados para Plumaro.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+165"/>
        <source>Une matière ou un dossier nommé « %1 » existe déjà.</source>
        <translation>Ya existe una asignatura o una carpeta llamada «%1».</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>La matière « %1 » a été supprimée ; ses fichiers ont été effacés définitivement.</source>
        <translation>Se ha borrado la asignatura «%1»; sus archivos se han eliminado para siempre.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » a été supprimée.</source>
        <translation>Se ha borrado la asignatura «%1».</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste ; son dossier est revenu à sa place, avec ses fichiers.</source>
        <translation>No se ha podido volver a poner la asignatura «%1» en la lista; su carpeta ha vuelto a su sitio, con sus archivos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste.</source>
        <translation>No se ha podido volver a poner la asignatura «%1» en la lista.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>La matière « %1 » est revenue, mais son dossier n&apos;a pas pu être repris dans la corbeille : ses fichiers y sont encore.</source>
        <translation>La asignatura «%1» ha vuelto, pero su carpeta no se ha podido recuperar de la papelera: sus archivos siguen allí.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>La matière « %1 » n&apos;a pas été renommée.</source>
        <translation>La asignatura «%1» no se ha renombrado.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Voulez-vous renommer %1 en %2 ?
Une autre matière utilise le même dossier : il lui reste, avec ses fichiers, et %2 aura un nouveau dossier, vide.</source>
        <translation>¿Quieres renombrar %1 como %2?
Otra asignatura usa la misma carpeta: se queda con ella, con sus archivos, y %2 tendrá una carpeta nueva, vacía.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="+366"/>
        <source>Renommer</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Le nouveau nom de la matière « %1 » n&apos;a pas pu être enregistré, et son dossier n&apos;a pas pu reprendre son ancien nom : ses fichiers sont dans le dossier « %2 ».</source>
        <translation>No se ha podido guardar el nuevo nombre de la asignatura «%1», y su carpeta no ha podido recuperar su nombre anterior: sus archivos están en la carpeta «%2».</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Le nouveau nom de la matière « %1 » n&apos;a pas pu être enregistré.</source>
        <translation>No se ha podido guardar el nuevo nombre de la asignatura «%1».</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>La nouvelle couleur de la matière « %1 » n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar el nuevo color de la asignatura «%1».</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Voulez-vous supprimer %1 ?</source>
        <translation>¿Quieres borrar %1?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
Une autre matière utilise le même dossier : il est gardé, avec ses fichiers.</source>
        <translation>
Otra asignatura usa la misma carpeta: se conserva, con sus archivos.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-50"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-39"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+3"/>
        <location line="+28"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-69"/>
        <source>Supprimer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="-15"/>
        <source>La suppression de la matière « %1 » n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar el borrado de la asignatura «%1».</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Voulez-vous supprimer définitivement le dossier « %1 » et tous ses fichiers ?
La corbeille ne peut pas le recevoir : ils ne pourront pas être récupérés.</source>
        <translation>¿Quieres borrar para siempre la carpeta «%1» y todos sus archivos?
La papelera no puede recibirla: no se podrán recuperar.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste ; son dossier est gardé, avec ses fichiers.</source>
        <translation>No se ha podido volver a poner la asignatura «%1» en la lista; su carpeta se conserva, con sus archivos.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>La nouvelle matière n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar la nueva asignatura.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le dossier de la nouvelle matière n&apos;a pas pu être créé.</source>
        <translation>No se ha podido crear la carpeta de la nueva asignatura.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/subject_screen.cpp" line="-327"/>
        <source>Le dossier de cette matière mène hors de votre dossier personnel : Plumaro ne l&apos;ouvre pas.</source>
        <translation>La carpeta de esta asignatura lleva fuera de tu carpeta personal: Plumaro no la abre.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le dossier de cette matière ne peut pas être utilisé.
</source>
        <translation>La carpeta de esta asignatura no se puede usar.
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Le nom ne peut pas être vide.</source>
        <translation>El nombre no puede estar vacío.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom ne peut pas contenir de caractère de contrôle (comme un retour à la ligne) ni de marque de sens d&apos;écriture.</source>
        <translation>El nombre no puede contener caracteres de control (como un salto de línea) ni marcas de dirección de escritura.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Un nom ne peut pas être fait que de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>Un nombre no puede estar formado solo por puntos ni contener «/», «\» o «:».</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Un fichier ou un dossier nommé « %1 » existe déjà ici.</source>
        <translation>Ya existe aquí un archivo o una carpeta llamada «%1».</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Un fichier ou un dossier nommé « %1 » existe déjà dans « %2 ».</source>
        <translation>Ya existe un archivo o una carpeta llamada «%1» en «%2».</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../screens/workspace/workspace.cpp" line="-11"/>
        <source>« %1 » n&apos;est plus dans ce dossier : un autre programme l&apos;a supprimé ou renommé.</source>
        <translation>«%1» ya no está en esta carpeta: otro programa lo ha borrado o renombrado.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>« %1 » a été remplacé par un autre programme depuis l&apos;affichage de la liste : Plumaro n&apos;y touche pas.</source>
        <translation>Otro programa ha reemplazado «%1» desde que se mostró la lista: Plumaro no lo toca.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>« %1 » est un lien : Plumaro ne le renomme pas et ne le déplace pas.</source>
        <translation>«%1» es un enlace: Plumaro no lo renombra ni lo mueve.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Un dossier ne peut pas être déplacé dans lui-même ni dans l&apos;un de ses dossiers.</source>
        <translation>Una carpeta no se puede mover dentro de sí misma ni dentro de una de sus carpetas.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Retour à %1</source>
        <translation>Volver a %1</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Emplacement : </source>
        <translation>Ubicación: </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Aller à </source>
        <translation>Ir a </translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Trier par :</source>
        <translation>Ordenar por:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ordre du dossier</source>
        <translation>Orden de la carpeta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Taille</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ordre décroissant</source>
        <translation>Orden descendente</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+24"/>
        <source>Nouveau dossier</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Importer ici</source>
        <translation>Importar aquí</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ouvrir le dossier</source>
        <translation>Abrir la carpeta</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Nom du dossier :</source>
        <translation>Nombre de la carpeta:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le dossier « %1 » n&apos;a pas été créé.</source>
        <translation>La carpeta «%1» no se ha creado.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Aucune application n&apos;a pu ouvrir le dossier « %1 ».</source>
        <translation>Ninguna aplicación ha podido abrir la carpeta «%1».</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Voulez-vous supprimer définitivement « %1 » ?
La corbeille ne peut pas le recevoir : il ne pourra pas être récupéré.</source>
        <translation>¿Quieres borrar «%1» para siempre?
La papelera no puede recibirlo: no se podrá recuperar.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>« %1 » a été mis à la corbeille.</source>
        <translation>«%1» se ha movido a la papelera.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>« %1 » n&apos;a pas pu être remis à sa place : il n&apos;est plus dans la corbeille, ou un fichier du même nom l&apos;a remplacé.</source>
        <translation>No se ha podido devolver «%1» a su sitio: ya no está en la papelera, o un archivo con el mismo nombre lo ha reemplazado.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>« %1 » a été supprimé définitivement.</source>
        <translation>«%1» se ha borrado para siempre.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Nouveau nom :</source>
        <translation>Nuevo nombre:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>« %1 » n&apos;a pas été renommé.</source>
        <translation>«%1» no se ha renombrado.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/workspace.cpp" line="-6"/>
        <source>« %1 » mène hors de votre dossier personnel : Plumaro ne l&apos;ouvre pas.</source>
        <translation>«%1» lleva fuera de tu carpeta personal: Plumaro no lo abre.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>« %1 » est un lien qui ne mène à aucun fichier.</source>
        <translation>«%1» es un enlace que no lleva a ningún archivo.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Aucune application n&apos;a pu ouvrir « %1 ».</source>
        <translation>Ninguna aplicación ha podido abrir «%1».</translation>
    </message>
    <message>
        <location filename="../screens/chat/chat_screen.cpp" line="+58"/>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Conversation avec Mentello</source>
        <translation>Conversación con Mentello</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Posez votre question ou tapez un calcul...</source>
        <translation>Haz tu pregunta o escribe una operación...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Question pour Mentello</source>
        <translation>Pregunta para Mentello</translation>
    </message>
    <message>
        <location filename="../screens/workspace/search_results.cpp" line="+26"/>
        <source>Ouvrir « %1 » dans %2</source>
        <translation>Abrir «%1» en %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ouvrir la matière %1</source>
        <translation>Abrir la asignatura %1</translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_order.cpp" line="+16"/>
        <source>%1 o</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ko</source>
        <translation>kB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mo</source>
        <translation>MB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go</source>
        <translation>GB</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>To</source>
        <translation>TB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Po</source>
        <translation>PB</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>aujourd&apos;hui %1</source>
        <translation>hoy %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hier %1</source>
        <translation>ayer %1</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/add_grade_window.cpp" line="+341"/>
        <source>Ajouter une note</source>
        <translation>Añadir una nota</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Modifier la note</source>
        <translation>Editar la nota</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="+181"/>
        <source>Simuler une note</source>
        <translation>Simular una nota</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/goal_window.cpp" line="+196"/>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="+3"/>
        <source>Objectif</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="-7"/>
        <source>+ Ajouter une note</source>
        <translation>+ Añadir una nota</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Calculer ma moyenne</source>
        <translation>Calcular mi media</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../screens/gradebook/progress_chart.cpp" line="+229"/>
        <source>Graphique</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="-264"/>
        <source>Périodes</source>
        <translation>Periodos</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-43"/>
        <source>Importer des notes</source>
        <translation>Importar notas</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+75"/>
        <source>Coller des notes</source>
        <translation>Pegar notas</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../screens/gradebook/progress_chart.cpp" line="-5"/>
        <source>Carnet de Notes</source>
        <translation>Cuaderno de notas</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Année archivée</source>
        <translation>Año archivado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les notes d&apos;une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</source>
        <translation>Las notas de un año archivado no se pueden cambiar. Elige «Año en curso» para cambiar tus notas.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>La note n&apos;a pas pu être supprimée.</source>
        <translation>No se ha podido borrar la nota.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Note supprimée.</source>
        <translation>Nota borrada.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>La note supprimée n&apos;a pas pu être remise.</source>
        <translation>No se ha podido recuperar la nota borrada.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+6"/>
        <source>Moyenne</source>
        <translation>Media</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Aucune note pour calculer.</source>
        <translation>No hay notas para calcular.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Aucune note pour calculer.
</source>
        <translation>No hay notas para calcular.
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Votre moyenne générale est de : </source>
        <translation>Tu media general es: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Toutes les notes comptent ensemble.</source>
        <translation>Todas las notas cuentan juntas.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moyenne des matières : </source>
        <translation>Media de las asignaturas: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chaque matière compte pour une.</source>
        <translation>Cada asignatura cuenta una vez.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Moyenne Générale</source>
        <translation>Media General</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-54"/>
        <location line="+16"/>
        <source>Le fichier « %1 » ne peut pas être lu.</source>
        <translation>No se puede leer el archivo «%1».</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</source>
        <translation>El archivo «%1» es demasiado grande para una lista de notas (más de 8 MB).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d&apos;en-tête puis une ligne par note.</source>
        <translation>El archivo «%1» no tiene una tabla de notas: necesita una fila de encabezado y luego una fila por nota.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>tabulation</source>
        <translation>tabulador</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>« , »</source>
        <translation>«,»</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>« ; »</source>
        <translation>«;»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fichier « %1 » : séparateur %2, encodage %3.</source>
        <translation>Archivo «%1»: separador %2, codificación %3.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l&apos;établissement (avec sa ligne d&apos;en-tête), puis réessayez.</source>
        <translation>El portapapeles no tiene una tabla de notas. Copia la tabla de notas de la web del colegio (con su fila de encabezado) y vuelve a intentarlo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tableau collé.</source>
        <translation>Tabla pegada.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/progress_chart.cpp" line="+14"/>
        <source>Toutes les matières</source>
        <translation>Todas las asignaturas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Matière du graphique</source>
        <translation>Asignatura del gráfico</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Graphique des notes</source>
        <translation>Gráfico de las notas</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/terms_window.cpp" line="+6"/>
        <source>Découpage de l&apos;année :</source>
        <translation>Dividir el año en:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Trimestres</source>
        <translation>Trimestres</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Semestres</source>
        <translation>Semestres</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>du</source>
        <translation>del</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>au</source>
        <translation>al</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Début de %1</source>
        <translation>Inicio de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fin de %1</source>
        <translation>Fin de %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Dates au format JJ/MM/AAAA, proposées d&apos;après le calendrier scolaire habituel.</source>
        <translation>Fechas en formato DD/MM/AAAA, propuestas según el calendario escolar habitual.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-8"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-9"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="+8"/>
        <source>Enregistrer</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/terms_window.cpp" line="+31"/>
        <source>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</source>
        <translation>Las fechas de «%1» no son válidas: escríbelas como DD/MM/AAAA, con el final no antes del inicio.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>« %1 » doit commencer après la fin de « %2 ».</source>
        <translation>«%1» tiene que empezar después del final de «%2».</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Les périodes n&apos;ont pas pu être enregistrées.</source>
        <translation>No se han podido guardar los periodos.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+23"/>
        <location line="+22"/>
        <source>Nouvelle année scolaire</source>
        <translation>Nuevo curso escolar</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Le carnet est vide : il n&apos;y a pas de notes à garder.</source>
        <translation>El cuaderno está vacío: no hay notas que guardar.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Commencer l&apos;année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</source>
        <translation>¿Empezar el curso %2?
Las notas y los periodos de %1 se guardan en «%3» y se pueden seguir consultando, sin cambiarlos, desde el cuaderno. El cuaderno de %2 empieza vacío.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Les devoirs et contrôles de l&apos;agenda de %1 sont gardés dans « %2 » ; l&apos;emploi du temps reste.</source>
        <translation>Las tareas y los exámenes de %1 de la agenda se guardan en «%2»; el horario se queda.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>L&apos;année %1 n&apos;a pas pu être gardée : rien n&apos;a changé.</source>
        <translation>No se ha podido guardar el curso %1: no ha cambiado nada.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Le carnet n&apos;a pas pu être vidé pour l&apos;année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</source>
        <translation>No se ha podido vaciar el cuaderno para el curso %1; las notas de %2 también se guardan en «%3».</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Les devoirs et contrôles de %1 n&apos;ont pas pu être gardés : ils restent dans l&apos;agenda.</source>
        <translation>No se han podido guardar las tareas y los exámenes de %1: se quedan en la agenda.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Les périodes de l&apos;année %1 n&apos;ont pas pu être enregistrées.</source>
        <translation>No se han podido guardar los periodos del curso %1.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>1 note arrivée d&apos;un autre ordinateur entre-temps reste dans le carnet de %1 : elle n&apos;est pas gardée dans « %2 ».</source>
        <translation>1 nota que llegó de otro ordenador mientras tanto se queda en el cuaderno de %1: no se guarda en «%2».</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 notes arrivées d&apos;un autre ordinateur entre-temps restent dans le carnet de %2 : elles ne sont pas gardées dans « %3 ».</source>
        <translation>%1 notas que llegaron de otro ordenador mientras tanto se quedan en el cuaderno de %2: no se guardan en «%3».</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le coefficient d&apos;une matière est un nombre de 0 à 20 (0 : la matière n&apos;est pas comptée dans la moyenne générale).</source>
        <translation>El coeficiente de una asignatura es un número de 0 a 20 (0: la asignatura no cuenta en la media general).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le coefficient de la matière « %1 » n&apos;a pas pu être enregistré.</source>
        <translation>No se ha podido guardar el coeficiente de la asignatura «%1».</translation>
    </message>
    <message>
        <location filename="../screens/agenda/agenda_screen.cpp" line="+473"/>
        <source>+ Ajouter un devoir</source>
        <translation>+ Añadir una tarea</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>+ Ajouter un cours</source>
        <translation>+ Añadir una clase</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Importer un calendrier</source>
        <translation>Importar un calendario</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter le calendrier</source>
        <translation>Exportar el calendario</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rappel à :</source>
        <translation>Aviso a las:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>L&apos;heure du rappel n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar la hora del aviso.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Agenda</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Pages de l&apos;agenda</source>
        <translation>Páginas de la agenda</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devoirs</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Emploi du temps</source>
        <translation>Horario</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Contrôles</source>
        <translation>Exámenes</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-72"/>
        <source>Modifier le devoir</source>
        <translation>Editar la tarea</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter un devoir</source>
        <translation>Añadir una tarea</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-22"/>
        <source>Aucune matière</source>
        <translation>Ninguna asignatura</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="+9"/>
        <source>Matière:</source>
        <translation>Asignatura:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>dddd d MMMM yyyy</source>
        <extracomment>The due date field&apos;s form (QDate&apos;s format: &quot;jeudi 8 janvier 2026&quot;), names in the language chosen.</extracomment>
        <translation>dddd d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pour le:</source>
        <translation>Para el:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>À faire:</source>
        <translation>Qué hay que hacer:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Le devoir n&apos;a pas pu être supprimé.</source>
        <translation>No se ha podido borrar la tarea.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Devoir supprimé.</source>
        <translation>Tarea borrada.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le devoir n&apos;a pas pu être remis.</source>
        <translation>No se ha podido recuperar la tarea.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="+49"/>
        <source>Veuillez choisir une matière.</source>
        <translation>Elige una asignatura.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Veuillez écrire ce qu&apos;il y a à faire.</source>
        <translation>Escribe lo que hay que hacer.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
        <translation>El texto tiene caracteres invisibles que no se pueden guardar.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Le devoir n&apos;a pas pu être enregistré.</source>
        <translation>No se ha podido guardar la tarea.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/lesson_window.cpp" line="-82"/>
        <source>Modifier le cours</source>
        <translation>Editar la clase</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter un cours</source>
        <translation>Añadir una clase</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Lundi</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mardi</source>
        <translation>Martes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mercredi</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jeudi</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vendredi</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Samedi</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Dimanche</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jour:</source>
        <translation>Día:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Début:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fin:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Facultatif</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Salle:</source>
        <translation>Aula:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Toutes</source>
        <translation>Todas</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Semaines:</source>
        <translation>Semanas:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Le cours n&apos;a pas pu être supprimé.</source>
        <translation>No se ha podido borrar la clase.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cours supprimé.</source>
        <translation>Clase borrada.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le cours n&apos;a pas pu être remis.</source>
        <translation>No se ha podido recuperar la clase.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>L&apos;heure de fin doit être après l&apos;heure de début.</source>
        <translation>La hora de fin tiene que ser después de la hora de inicio.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
        <translation>El aula tiene caracteres invisibles que no se pueden guardar.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Le cours n&apos;a pas pu être enregistré.</source>
        <translation>No se ha podido guardar la clase.</translation>
    </message>
</context>
<context>
    <name>plumaro::Subjects</name>
    <message>
        <location filename="../app/texts.cpp" line="+41"/>
        <source>Maths</source>
        <translation>Matemáticas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Français</source>
        <translation>Francés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anglais</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Histoire</source>
        <translation>Historia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Géographie</source>
        <translation>Geografía</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technologie</source>
        <translation>Tecnología</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arts Plastique</source>
        <translation>Arte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Musique</source>
        <translation>Música</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mentello</source>
        <translation>Mentello</translation>
    </message>
</context>
<context>
    <name>plumaro::Texts</name>
    <message>
        <location line="-29"/>
        <source>Utilisateur</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connexion</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menu principal</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>⚙️ Paramètres</source>
        <translation>⚙️ Ajustes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📥 Importer</source>
        <translation>📥 Importar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>+ Ajouter</source>
        <translation>+ Añadir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun fichier ici !</source>
        <translation>¡No hay archivos aquí!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📝 Carnet de Notes</source>
        <translation>📝 Cuaderno de notas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Créer un compte</source>
        <translation>Crear cuenta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Année de naissance</source>
        <translation>Año de nacimiento</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Suivant</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passer</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accéder à mon compte</source>
        <translation>Acceder a mi cuenta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Déconnexion</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>🔍 Rechercher</source>
        <translation>🔍 Buscar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📅 Agenda</source>
        <translation>📅 Agenda</translation>
    </message>
</context>
<context>
    <name>plumaro::Tutorial</name>
    <message>
        <location filename="../screens/accounts/tutorial_screen.cpp" line="+35"/>
        <source>Bienvenue dans Plumaro</source>
        <translation>Bienvenido a Plumaro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bienvenu dans votre nouvel outil de travail appelé Plumaro proposé par Quorvane, Inc.</source>
        <translation>Bienvenido a tu nueva herramienta de trabajo llamada Plumaro por Quorvane, Inc.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cet outil révolutionnaire vous permet en quelques clics de retrouver l&apos;entièreté de vos fichiers, même        dans 1 To de SSD où vous ne vous en repérez plus.</source>
        <translation>Esta herramienta revolucionaria te permite en pocos clics encontrar todos tus archivos, incluso en 1 TB SSD donde ya no te orientas.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plumaro lui le fait avec une grande agilité et oui chaque problème a sa solution !</source>
        <translation>¡Plumaro lo hace con gran agilidad y sí, cada problema tiene su solución!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Style rétro années 2012</source>
        <translation>Estilo retro años 2012</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nous travaillons dur pour votre futur ergonomie et vous, vous aimez ce style des années 2012 ?</source>
        <translation>¡Trabajamos duro para tu futura ergonomía y tú, te gusta este estilo de 2012?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contenu de la dernière mise à jour :</source>
        <translation>Contenido de la última actualización:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Correction du bug des fichiers, maintenant si votre frère, sœur, tonton, père ou mère se connecte            avec leur compte il leur sera impossible d&apos;accéder à vos notes, à vos fichiers et même vos images et vidéos.</source>
        <translation>Corregido el error de archivos, ahora si tu hermano, hermana, tío, padre o madre inicia sesión con su cuenta será imposible que accedan a tus notas, archivos e incluso tus imágenes y videos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Désormais et plus que jamais Plumaro est sécurisé !</source>
        <translation>¡De ahora en adelante y más que nunca Plumaro es seguro!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&apos;est parti !</source>
        <translation>¡Vamos!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ouff c&apos;est bon votre compte est désormais créé.</source>
        <translation>¡Uf, tu cuenta ya está creada!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vous pouvez maintenant accéder à votre espace personnel et commencer à organiser votre                    travail scolaire !</source>
        <translation>¡Ya puedes acceder a tu espacio personal y comenzar a organizar tu trabajo escolar!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bon travail avec Plumaro !</source>
        <translation>¡Buen trabajo con Plumaro!</translation>
    </message>
</context>
<context>
    <name>plumaro::UndoBar</name>
    <message>
        <location filename="../app/undo_bar.cpp" line="+111"/>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1 Ctrl+Z pour annuler.</source>
        <translation>%1 Ctrl+Z para deshacer.</translation>
    </message>
</context>
<context>
    <name>plumaro::agenda</name>
    <message>
        <location filename="../screens/agenda/agenda_screen.cpp" line="-437"/>
        <source>Le devoir n&apos;a pas pu être supprimé.</source>
        <translation>No se ha podido borrar la tarea.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Contrôle supprimé.</source>
        <translation>Examen borrado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devoir supprimé.</source>
        <translation>Tarea borrada.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le devoir n&apos;a pas pu être remis.</source>
        <translation>No se ha podido recuperar la tarea.</translation>
    </message>
    <message>
        <location line="+50"/>
        <location filename="../agenda/agenda_days.cpp" line="+207"/>
        <source>%1 : %2</source>
        <extracomment>A reminder&apos;s line: the subject, then what is to do (&quot;Maths : exercices 3 et 4&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+51"/>
        <location filename="../screens/agenda/calendar_files.cpp" line="+167"/>
        <source>pour %1</source>
        <translation>para el %1</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Aucun devoir pour l&apos;instant.</source>
        <translation>No hay tareas por ahora.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Devoirs</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</source>
        <translation>Espacio: hecha o no hecha. Intro: editar. Supr: borrar.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Le devoir n&apos;a pas pu être enregistré.</source>
        <translation>No se ha podido guardar la tarea.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Semaine B</source>
        <translation>Semana B</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Semaine A</source>
        <translation>Semana A</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Semaine précédente</source>
        <translation>Semana anterior</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Semaine suivante</source>
        <translation>Semana siguiente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 · semaine du %2</source>
        <translation>%1 · semana del %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cette semaine est une semaine B</source>
        <translation>Esta semana es una semana B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cette semaine est une semaine A</source>
        <translation>Esta semana es una semana A</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>La semaine n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar la semana.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Aucun contrôle passé.</source>
        <translation>No hay exámenes pasados.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun contrôle à venir.</source>
        <translation>No hay próximos exámenes.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Ajouter la note</source>
        <translation>Añadir la nota</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../agenda/agenda.cpp" line="+108"/>
        <source>Contrôle</source>
        <translation>Examen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>À venir</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passés</source>
        <translation>Pasados</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Contrôles</source>
        <translation>Exámenes</translation>
    </message>
    <message>
        <location filename="../screens/agenda/agenda_session.cpp" line="+45"/>
        <location line="+7"/>
        <location filename="../screens/agenda/calendar_files.cpp" line="+78"/>
        <location line="+58"/>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Le fichier de l&apos;agenda était illisible ; il a été mis de côté sous le nom « %1 ». L&apos;agenda repart vide.</source>
        <translation>No se podía leer el archivo de la agenda; se ha apartado con el nombre «%1». La agenda vuelve a empezar vacía.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier de l&apos;agenda n&apos;a pas pu être lu (%1). L&apos;agenda est affiché vide et ne peut pas être modifié.</source>
        <translation>No se ha podido leer el archivo de la agenda (%1). La agenda se muestra vacía y no se puede cambiar.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/calendar_files.cpp" line="-204"/>
        <source>La nouvelle matière n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar la nueva asignatura.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Importer un calendrier</source>
        <translation>Importar un calendario</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Seront ajoutés à l&apos;agenda (décochez ce que vous ne voulez pas) :</source>
        <translation>Se añadirá a la agenda (desmarca lo que no quieras):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Déjà dans l&apos;agenda, non ajoutés : %1</source>
        <translation>Ya en la agenda, no añadidos: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Éléments du calendrier</source>
        <translation>Elementos del calendario</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quoi</source>
        <translation>Qué</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dans le fichier</source>
        <translation>En el archivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quand</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matière</source>
        <translation>Asignatura</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>à choisir</source>
        <translation>por elegir</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>, semaine A</source>
        <translation>, semana A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, semaine B</source>
        <translation>, semana B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cours</source>
        <translation>Clase</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Matière des lignes sélectionnées :</source>
        <translation>Asignatura de las filas seleccionadas:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>+ Nouvelle matière « %1 »</source>
        <translation>+ Nueva asignatura «%1»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Choisir une matière</source>
        <translation>Elegir una asignatura</translation>
    </message>
    <message>
        <location line="+13"/>
        <source> (nouvelle)</source>
        <translation> (nueva)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Veuillez choisir une matière pour chaque ligne cochée.</source>
        <translation>Elige una asignatura para cada fila marcada.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+27"/>
        <source>Le calendrier n&apos;a pas pu être importé.</source>
        <translation>No se ha podido importar el calendario.</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+34"/>
        <location line="+27"/>
        <source>Info</source>
        <translation>Información</translation>
    </message>
    <message numerus="yes">
        <location line="-58"/>
        <source>%n éléments ont été ajoutés à l&apos;agenda.</source>
        <translation>
            <numerusform>Se ha añadido %n elemento a la agenda.</numerusform>
            <numerusform>Se han añadido %n elementos a la agenda.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Ce calendrier n&apos;apporte rien de nouveau à l&apos;agenda.</source>
        <translation>Este calendario no añade nada nuevo a la agenda.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Exporter le calendrier</source>
        <translation>Exportar el calendario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calendrier iCalendar (*.ics)</source>
        <translation>Calendario iCalendar (*.ics)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le calendrier n&apos;a pas pu être exporté.</source>
        <translation>No se ha podido exportar el calendario.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le calendrier a été exporté.</source>
        <translation>Se ha exportado el calendario.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/week_grid.cpp" line="+24"/>
        <source>Lundi</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mardi</source>
        <translation>Martes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mercredi</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jeudi</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vendredi</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Samedi</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>%1, %2 à %3</source>
        <translation>%1, de %2 a %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>, salle </source>
        <translation>, aula </translation>
    </message>
    <message>
        <location filename="../agenda/agenda.cpp" line="-2"/>
        <source>Devoir</source>
        <translation>Tarea</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exposé</source>
        <translation>Exposición</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Autre</source>
        <translation>Otro</translation>
    </message>
    <message>
        <location filename="../agenda/agenda_days.cpp" line="-189"/>
        <source>lundi</source>
        <translation>lunes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mardi</source>
        <translation>martes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mercredi</source>
        <translation>miércoles</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>jeudi</source>
        <translation>jueves</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>vendredi</source>
        <translation>viernes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>samedi</source>
        <translation>sábado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dimanche</source>
        <translation>domingo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>janvier</source>
        <translation>enero</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>février</source>
        <translation>febrero</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mars</source>
        <translation>marzo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>avril</source>
        <translation>abril</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mai</source>
        <translation>mayo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>juin</source>
        <translation>junio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>juillet</source>
        <translation>julio</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>août</source>
        <translation>agosto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>septembre</source>
        <translation>septiembre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>octobre</source>
        <translation>octubre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>novembre</source>
        <translation>noviembre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>décembre</source>
        <translation>diciembre</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>En retard</source>
        <translation>Atrasadas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aujourd&apos;hui</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Demain</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette semaine</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plus tard</source>
        <translation>Más adelante</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Faits</source>
        <translation>Hechas</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>1er</source>
        <translation>1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 %2 %3</source>
        <extracomment>A date: the weekday, the day of the month and the month (&quot;jeudi 8 janvier&quot;).</extracomment>
        <translation>%1 %2 de %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2 %3 %4</source>
        <extracomment>A date: the weekday, the day of the month, the month and the year (&quot;jeudi 7 janvier 2027&quot;).</extracomment>
        <translation>%1 %2 de %3 de %4</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n devoirs pour aujourd&apos;hui</source>
        <translation>
            <numerusform>%n tarea para hoy</numerusform>
            <numerusform>%n tareas para hoy</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour demain</source>
        <translation>
            <numerusform>%n tarea para mañana</numerusform>
            <numerusform>%n tareas para mañana</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour %1</source>
        <extracomment>%1 is the weekday (&quot;2 devoirs pour jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n tarea para el %1</numerusform>
            <numerusform>%n tareas para el %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n contrôles aujourd&apos;hui</source>
        <translation>
            <numerusform>%n examen hoy</numerusform>
            <numerusform>%n exámenes hoy</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n contrôles demain</source>
        <translation>
            <numerusform>%n examen mañana</numerusform>
            <numerusform>%n exámenes mañana</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles %1</source>
        <extracomment>%1 is the weekday (&quot;1 contrôle jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n examen el %1</numerusform>
            <numerusform>%n exámenes el %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>%n devoirs</source>
        <translation>
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles</source>
        <translation>
            <numerusform>%n examen</numerusform>
            <numerusform>%n exámenes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pour demain : %1</source>
        <extracomment>A reminder: what is due tomorrow (&quot;Pour demain : 2 devoirs, 1 contrôle&quot;).</extracomment>
        <translation>Para mañana: %1</translation>
    </message>
    <message>
        <location filename="../agenda/calendar_file.cpp" line="+32"/>
        <source>Ce fichier n&apos;est pas un calendrier (iCalendar, .ics).</source>
        <translation>Este archivo no es un calendario (iCalendar, .ics).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce calendrier est trop volumineux (plus de 20 Mo).</source>
        <translation>Este calendario es demasiado grande (más de 20 MB).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce calendrier contient trop d&apos;événements répétés (plus de 10 000).</source>
        <translation>Este calendario tiene demasiados eventos repetidos (más de 10.000).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ce fichier n&apos;a pas pu être lu.</source>
        <translation>No se ha podido leer este archivo.</translation>
    </message>
    <message>
        <location line="+742"/>
        <source>Contrôle de %1</source>
        <translation>Examen de %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Contrôle de %1 : %2</source>
        <translation>Examen de %1: %2</translation>
    </message>
</context>
<context>
    <name>plumaro::gradebook</name>
    <message>
        <location filename="../screens/gradebook/add_grade_window.cpp" line="-318"/>
        <source>Veuillez entrer une note valide.</source>
        <translation>Escribe una nota válida.</translation>
    </message>
    <message>
        <location line="+50"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="-81"/>
        <location line="+6"/>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="+1"/>
        <source>Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus égal à 100.</source>
        <translation>Escribe un coeficiente válido: un número mayor que 0 y como mucho 100.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>L&apos;intitulé ne peut pas contenir de caractères de contrôle.</source>
        <translation>El título no puede tener caracteres de control.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</source>
        <translation>Escribe una media de la clase válida o deja la casilla vacía.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L&apos;appréciation ne peut pas contenir de caractères de contrôle.</source>
        <translation>El comentario no puede tener caracteres de control.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Aucune matière ne peut recevoir cette note. Ajoutez d&apos;abord une matière dans les paramètres du menu principal.</source>
        <translation>Ninguna asignatura puede recibir esta nota. Primero añade una asignatura en los ajustes del menú principal.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>La note n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar la nota.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cette note n&apos;est plus dans le carnet : elle n&apos;a pas pu être modifiée.</source>
        <translation>Esta nota ya no está en el cuaderno: no se ha podido cambiar.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>La modification de la note n&apos;a pas pu être enregistrée.</source>
        <translation>No se ha podido guardar el cambio de la nota.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Date (JJ/MM/AAAA):</source>
        <translation>Fecha (DD/MM/AAAA):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="-35"/>
        <source>Sur:</source>
        <translation>Sobre:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="-15"/>
        <source>Matière:</source>
        <translation>Asignatura:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Aucune matière</source>
        <translation>Ninguna asignatura</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="+16"/>
        <source>Coefficient:</source>
        <translation>Coeficiente:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Intitulé:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>Facultatif</source>
        <translation>Opcional</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Moyenne de la classe:</source>
        <translation>Media de la clase:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appréciation:</source>
        <translation>Comentario:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Simuler</source>
        <translation>Simular</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enregistrer</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/chart_module.cpp" line="+60"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="+451"/>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Date illisible</source>
        <translation>Fecha ilegible</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Moyenne</source>
        <translation>Media</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../screens/gradebook/export.cpp" line="-226"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+493"/>
        <source>Moyenne de la classe</source>
        <translation>Media de la clase</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-15"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="-348"/>
        <source>classe %1</source>
        <translation>clase %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="+2"/>
        <source>« %1 »</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+88"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="-12"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-391"/>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="-87"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+6"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+3"/>
        <source>Matière</source>
        <translation>Asignatura</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+86"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="-4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-2"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="-85"/>
        <location line="+86"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+1"/>
        <source>Sur</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <location line="-85"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+4"/>
        <source>Coefficient</source>
        <translation>Coeficiente</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+85"/>
        <source>Sur 20</source>
        <translation>Sobre 20</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+84"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+3"/>
        <source>Intitulé</source>
        <translation>Título</translation>
    </message>
    <message>
        <location line="-82"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+2"/>
        <source>Appréciation</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+31"/>
        <source>Carnet de notes de %1</source>
        <translation>Cuaderno de notas de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exporté le %1</source>
        <translation>Exportado el %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-3"/>
        <source>Coef.</source>
        <translation>Coef.</translation>
    </message>
    <message>
        <location line="+46"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="+71"/>
        <source>non comptée</source>
        <translation>no cuenta</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Votre moyenne générale est de : </source>
        <translation>Tu media general es: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Moyenne des matières : </source>
        <translation>Media de las asignaturas: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Aucune note pour calculer.</source>
        <translation>No hay notas para calcular.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/goal_window.cpp" line="-122"/>
        <source>Toutes les matières</source>
        <translation>Todas las asignaturas</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</source>
        <translation>Objetivo ya conseguido: incluso con 0/%1, la media sería %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</source>
        <translation>Objetivo fuera de alcance: incluso con %1/%1, la media solo sería %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</source>
        <translation>Necesitas al menos %1 en la próxima nota: la media sería entonces %2.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Moyenne visée (sur 20):</source>
        <translation>Media que quieres (sobre 20):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Calculer</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Veuillez entrer une moyenne visée entre 0 et 20.</source>
        <translation>Escribe una media entre 0 y 20.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Moyenne générale visée : %1. À la prochaine note, il faut au moins :</source>
        <translation>Media general que quieres: %1. En la próxima nota necesitas al menos:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>objectif déjà atteint</source>
        <translation>objetivo ya alcanzado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hors de portée</source>
        <translation>fuera de alcance</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/grade_import.cpp" line="+153"/>
        <source>importée</source>
        <translation>importada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>déjà dans le carnet</source>
        <translation>ya en el cuaderno</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>note illisible</source>
        <translation>nota ilegible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>barème illisible</source>
        <translation>«sobre» ilegible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>coefficient ou moyenne de la classe illisible</source>
        <translation>coeficiente o media de la clase ilegible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>sans matière</source>
        <translation>sin asignatura</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/grade_list.cpp" line="-10"/>
        <source>%1 | Note: %2/%3</source>
        <extracomment>A grade&apos;s row: its date, its value and what it is out of (&quot;05/03/2026 | Note: 15.0/20&quot;).</extracomment>
        <translation>%1 | Nota: %2/%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> | Coef. %1</source>
        <translation> | Coef. %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Moyenne : </source>
        <translation>Media: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (avec simulation)</source>
        <translation> (con simulación)</translation>
    </message>
    <message>
        <location line="+178"/>
        <source> | simulation</source>
        <translation> | simulación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appuyez sur Suppr pour retirer cette note simulée.</source>
        <translation>Pulsa Supr para quitar esta nota simulada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</source>
        <translation>Pulsa Intro para editar esta nota y Supr para borrarla.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Retirer la note simulée du %1 (%2)</source>
        <translation>Quitar la nota simulada del %1 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supprimer la note du %1 (%2)</source>
        <translation>Borrar la nota del %1 (%2)</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Retirer</source>
        <translation>Quitar</translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="-222"/>
        <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
        <translation>
            <numerusform>Incluye %n nota simulada, que no está guardada.</numerusform>
            <numerusform>Incluye %n notas simuladas, que no están guardadas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n notes ne sont pas comptées : leur barème (« Sur ») n&apos;est pas un nombre positif.</source>
        <translation>
            <numerusform>%n nota no cuenta: su «Sobre» no es un número positivo.</numerusform>
            <numerusform>%n notas no cuentan: su «Sobre» no es un número positivo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n&apos;est pas un nombre utilisable.</source>
        <translation>
            <numerusform>%n nota no cuenta: su valor o su coeficiente no es un número válido.</numerusform>
            <numerusform>%n notas no cuentan: su valor o su coeficiente no es un número válido.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+2"/>
        <source>Classe</source>
        <translation>Clase</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>État</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>vide</source>
        <translation>vacía</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Aucune note ne sera importée.</source>
        <translation>No se importará ninguna nota.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n notes seront importées.</source>
        <translation>
            <numerusform>Se importará %n nota.</numerusform>
            <numerusform>Se importarán %n notas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n notes déjà dans le carnet sont laissées de côté.</source>
        <translation>
            <numerusform>Se deja fuera %n nota que ya está en el cuaderno.</numerusform>
            <numerusform>Se dejan fuera %n notas que ya están en el cuaderno.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n lignes sont ignorées (voir « État »).</source>
        <translation>
            <numerusform>Se salta %n fila (mira «Estado»).</numerusform>
            <numerusform>Se saltan %n filas (mira «Estado»).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n lignes au-delà des 100000 premières n&apos;ont pas été lues.</source>
        <translation>
            <numerusform>No se ha leído %n fila después de las 100000 primeras.</numerusform>
            <numerusform>No se han leído %n filas después de las 100000 primeras.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Des champs trop longs ont été coupés.</source>
        <translation>Se han cortado algunos campos demasiado largos.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>(aucune colonne)</source>
        <translation>(ninguna columna)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Colonne %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Aperçu des notes à importer</source>
        <translation>Vista previa de las notas que se van a importar</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Importer</source>
        <translation>Importar</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Matière « %1 » :</source>
        <translation>Asignatura «%1»:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Garder ce nom (sans tuile)</source>
        <translation>Mantener este nombre (sin ficha)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ne pas importer</source>
        <translation>No importar</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Les notes n&apos;ont pas pu être importées.</source>
        <translation>No se han podido importar las notas.</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%n notes importées.</source>
        <translation>
            <numerusform>%n nota importada.</numerusform>
            <numerusform>%n notas importadas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>L&apos;import n&apos;a pas pu être annulé.</source>
        <translation>No se ha podido deshacer la importación.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/progress_chart.cpp" line="-92"/>
        <source> (date illisible)</source>
        <translation> (fecha ilegible)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>%1 : aucune note</source>
        <translation>%1: ninguna nota</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%1 : %n notes</source>
        <extracomment>A subject&apos;s name, then how many grades it has (&quot;Maths : 8 notes&quot;).</extracomment>
        <translation>
            <numerusform>%1: %n nota</numerusform>
            <numerusform>%1: %n notas</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source> le %1</source>
        <translation> el %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> du %1 au %2</source>
        <translation> del %1 al %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, moyenne %1/20</source>
        <translation>, media %1/20</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, dernière note %1/%2</source>
        <translation>, última nota %1/%2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Aucune note</source>
        <translation>Ninguna nota</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/report_card.cpp" line="+120"/>
        <source>Semestre </source>
        <translation>Semestre </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trimestre </source>
        <translation>Trimestre </translation>
    </message>
    <message>
        <location line="+165"/>
        <source>%1/20</source>
        <translation>%1/20</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>aucune matière comptée</source>
        <translation>ninguna asignatura cuenta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne générale : %1</source>
        <translation>Media general: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne générale (%1) : %2</source>
        <translation>Media general (%1): %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne des matières, chacune comptée selon son coefficient.</source>
        <translation>Media de las asignaturas, cada una según su coeficiente.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne de toutes les notes : %1/20</source>
        <translation>Media de todas las notas: %1/20</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="-465"/>
        <source> (coef. %1)</source>
        <translation> (coef. %1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 : %2/20</source>
        <extracomment>A subject on the report card: its name, then its average (&quot;Maths : 14.50/20&quot;).</extracomment>
        <translation>%1: %2/20</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, non comptée</source>
        <translation>, no cuenta</translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/terms_window.cpp" line="+7"/>
        <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l&apos;année ».</source>
        <translation>
            <numerusform>%n nota cuya fecha no se puede leer solo cuenta en «Todo el año».</numerusform>
            <numerusform>%n notas cuya fecha no se puede leer solo cuentan en «Todo el año».</numerusform>
        </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Année en cours</source>
        <translation>Año en curso</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (archivée)</source>
        <translation> (archivado)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Année scolaire affichée</source>
        <translation>Curso escolar mostrado</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Année archivée : ses notes se consultent mais ne se modifient pas.</source>
        <translation>Año archivado: puedes ver sus notas pero no cambiarlas.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>1 devoir ou contrôle de l&apos;agenda est gardé avec cette année, dans « %1 ».</source>
        <translation>1 tarea o examen de la agenda se guarda con este curso, en «%1».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 devoirs et contrôles de l&apos;agenda sont gardés avec cette année, dans « %2 ».</source>
        <translation>%1 tareas y exámenes de la agenda se guardan con este curso, en «%2».</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+50"/>
        <source>Toute l&apos;année</source>
        <translation>Todo el año</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Période affichée</source>
        <translation>Periodo mostrado</translation>
    </message>
</context>
<context>
    <name>plumaro::workspace::ArchiveProgress</name>
    <message>
        <location filename="../screens/workspace/archive_progress.h" line="+65"/>
        <source>Progression : %1</source>
        <translation>Progreso: %1</translation>
    </message>
</context>
</TS>
