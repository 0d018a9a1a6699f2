<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr">
<context>
    <name>plumaro::Accessibility</name>
    <message>
        <location filename="../app/accessibility.cpp" line="+258"/>
        <source>Retour au menu principal</source>
        <translation>Back to the main menu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retour à la connexion</source>
        <translation>Back to log in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Afficher le mot de passe</source>
        <translation>Show password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Masquer le mot de passe</source>
        <translation>Hide password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe affiché</source>
        <translation>Password shown</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe masqué</source>
        <translation>Password hidden</translation>
    </message>
</context>
<context>
    <name>plumaro::Login</name>
    <message>
        <location filename="../screens/accounts/login_screen.cpp" line="+128"/>
        <source>Vous n&apos;avez pas de compte ? </source>
        <translation>Don&apos;t have an account? </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Créez-en un !</source>
        <translation>Create one!</translation>
    </message>
</context>
<context>
    <name>plumaro::Plumaro</name>
    <message>
        <location filename="../screens/workspace/search_screen.cpp" line="+34"/>
        <source>Aucun fichier trouvé.</source>
        <translation>No files found.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln fichier(s) trouvé(s)</source>
        <translation>
            <numerusform>%Ln file found</numerusform>
            <numerusform>%Ln files found</numerusform>
        </translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+14"/>
        <source>Rechercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Nom du fichier</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Effacer la recherche</source>
        <translation>Clear the search</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Résultats</source>
        <translation>Results</translation>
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
        <translation>Plumaro is already open, but its window isn&apos;t responding. Close it, then start Plumaro again.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Plumaro est déjà ouvert, mais ce lancement ne peut pas lui transmettre de fichiers. Utilisez la fenêtre déjà ouverte.</source>
        <translation>Plumaro is already open, but this launch can&apos;t pass files to it. Use the window that is already open.</translation>
    </message>
    <message>
        <location filename="../app/data_folder.cpp" line="+33"/>
        <source>Aucun dossier personnel n&apos;est connu pour cet utilisateur.</source>
        <translation>No home folder is known for this user.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Le dossier personnel « %1 » n&apos;existe pas.</source>
        <translation>The home folder “%1” does not exist.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>« %1 », qui devrait être le dossier personnel, n&apos;est pas un dossier.</source>
        <translation>“%1”, which should be the home folder, is not a folder.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver dans le dossier « Documents/Plumaro » du dossier personnel.</source>
        <translation>Plumaro can&apos;t use its data folder, which must be the folder “Documents/Plumaro” in the home folder.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver ici :
%1</source>
        <translation>Plumaro can&apos;t use its data folder, which must be here:
%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rien ne sera enregistré tant que ce dossier ne sera pas utilisable.</source>
        <translation>Nothing will be saved until this folder can be used.</translation>
    </message>
    <message>
        <location filename="../app/failure_text.cpp" line="+17"/>
        <source>Le disque est plein.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le disque est en lecture seule.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le dossier n&apos;est pas accessible en écriture.</source>
        <translation>The folder can&apos;t be written to.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Un fichier ou un dossier du même nom est dans le chemin.</source>
        <translation>A file or folder with the same name is in the way.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le fichier est trop grand pour ce disque.</source>
        <translation>The file is too big for this disk.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom est trop long pour le système de fichiers.</source>
        <translation>The name is too long for the file system.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le dossier n&apos;existe plus.</source>
        <translation>The folder no longer exists.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le chemin passe par un lien symbolique, qui n&apos;est pas suivi.</source>
        <translation>The path goes through a symbolic link, which is not followed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le disque a signalé une erreur de lecture ou d&apos;écriture.</source>
        <translation>The disk reported a read or write error.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La mémoire manque.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Trop de fichiers sont ouverts.</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le système a refusé l&apos;opération (erreur %1).</source>
        <translation>The system refused the operation (error %1).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Vous n&apos;avez pas le droit de lire ce dossier.</source>
        <translation>You aren&apos;t allowed to read this folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vous n&apos;avez pas le droit de lire ce fichier.</source>
        <translation>You aren&apos;t allowed to read this file.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier « %1 » n&apos;a pas pu être lu : rien n&apos;y est écrit tant que Plumaro reste ouvert.</source>
        <translation>The file “%1” could not be read: nothing is written to it while Plumaro stays open.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Une partie de Plumaro est absente ou abîmée : réinstallez Plumaro.</source>
        <translation>Part of Plumaro is missing or damaged: reinstall Plumaro.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Une erreur inattendue s&apos;est produite.</source>
        <translation>Something unexpected went wrong.</translation>
    </message>
    <message>
        <location filename="../app/Plumaro.cpp" line="-8"/>
        <source>Le fichier « %1 » est endommagé et n&apos;a pas pu être lu. Rien n&apos;est perdu : il a été mis de côté sous le nom « %2 ».
%3</source>
        <translation>The file “%1” is damaged and could not be read. Nothing is lost: it was put aside under the name “%2”.
%3</translation>
    </message>
    <message>
        <location filename="../app/qt_platform.cpp" line="+34"/>
        <source>Oui</source>
        <translation>Yes</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/accounts/account_restore.cpp" line="-23"/>
        <location filename="../screens/workspace/import_window.cpp" line="-339"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../app/store_bridge.cpp" line="-241"/>
        <source>Vous n&apos;avez pas le droit de le lire.</source>
        <translation>You aren&apos;t allowed to read it.</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n matière(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n unreadable subject was left as it was in %1</numerusform>
            <numerusform>%n unreadable subjects were left as they were in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n note(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n unreadable grade was left as it was in %1</numerusform>
            <numerusform>%n unreadable grades were left as they were in %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Le fichier « %1 » ne peut pas être lu : %2
Il a été laissé tel quel et rien n&apos;y sera écrit tant que Plumaro reste ouvert. %3</source>
        <translation>The file “%1” can&apos;t be read: %2
It was left as it was and nothing will be written to it while Plumaro stays open. %3</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Aucun compte ne peut être ouvert ni créé.</source>
        <translation>No account can be opened or created.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Plumaro repart avec une liste de comptes vide.</source>
        <translation>Plumaro starts again with an empty list of accounts.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Plumaro repart avec la dernière liste de comptes qu&apos;il avait pu lire.</source>
        <translation>Plumaro starts again with the last list of accounts it could read.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="-37"/>
        <source>Ce nom d&apos;utilisateur existe déjà.</source>
        <translation>This username already exists.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="+52"/>
        <source>Le compte n&apos;a pas pu être créé.</source>
        <translation>The account could not be created.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La fin du tutoriel n&apos;a pas pu être enregistrée.</source>
        <translation>The end of the tutorial could not be saved.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le mot de passe n&apos;a pas pu être enregistré sous sa forme protégée.</source>
        <translation>The password could not be saved in its protected form.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Les matières par défaut sont affichées.</source>
        <translation>The default subjects are shown.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Les matières par défaut n&apos;ont pas pu être remises en place.</source>
        <translation>The default subjects could not be put back.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Les matières par défaut ont été remises en place.</source>
        <translation>The default subjects were put back.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les matières enregistrées entre-temps par un autre ordinateur sont affichées.</source>
        <translation>The subjects saved meanwhile by another computer are shown.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Le carnet de notes est affiché vide.</source>
        <translation>The gradebook is shown empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le carnet de notes repart vide.</source>
        <translation>The gradebook starts again empty.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+551"/>
        <source>« %1 » : %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+3"/>
        <source>Le dossier de ces matières n&apos;a pas pu être créé ; leurs fichiers ne peuvent être ni ouverts ni importés :
</source>
        <translation>The folder of these subjects could not be created; their files can&apos;t be opened or imported:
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
        <translation>Info</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-72"/>
        <source>Aucune note à exporter.</source>
        <translation>There are no grades to export.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Carnet de notes - %1</source>
        <translation>Gradebook - %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter les notes</source>
        <translation>Export the grades</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tableur CSV (*.csv)</source>
        <translation>CSV spreadsheet (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Rapport PDF (*.pdf)</source>
        <translation>PDF report (*.pdf)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choisissez un nom de fichier qui se termine par .csv ou .pdf.</source>
        <translation>Choose a file name that ends in .csv or .pdf.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d&apos;une de vos matières.</source>
        <translation>The grades can&apos;t be exported here: this folder is part of Plumaro&apos;s data. Choose another folder, or the folder of one of your subjects.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L&apos;ancien fichier ne pourra pas être récupéré.</source>
        <translation>&quot;%1&quot; already exists and can&apos;t be moved to the bin.
Do you want to replace it for good? The old file can&apos;t be got back.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Les notes n&apos;ont pas pu être exportées.</source>
        <translation>The grades couldn&apos;t be exported.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Les notes ont été exportées dans « %1 ».</source>
        <translation>The grades have been exported to &quot;%1&quot;.</translation>
    </message>
    <message>
        <location filename="../app/store_bridge.cpp" line="+1"/>
        <source>Ce compte a %1 matières : seules les %2 premières sont affichées.</source>
        <translation>This account has %1 subjects: only the first %2 are shown.</translation>
    </message>
    <message numerus="yes">
        <location filename="../app/sync_bridge.cpp" line="-222"/>
        <source>%n compte(s) repris de « %1 ».</source>
        <translation>
            <numerusform>%n account was taken from “%1”.</numerusform>
            <numerusform>%n accounts were taken from “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>%n subject was taken from “%1”.</numerusform>
            <numerusform>%n subjects were taken from “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n devoir(s) repris de « %1 ».</source>
        <translation>
            <numerusform>%n homework item was taken from “%1”.</numerusform>
            <numerusform>%n homework items were taken from “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n élément(s) de l&apos;agenda repris de « %1 ».</source>
        <translation>
            <numerusform>%n agenda item was taken from “%1”.</numerusform>
            <numerusform>%n agenda items were taken from “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n note(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>%n grade was taken from “%1”.</numerusform>
            <numerusform>%n grades were taken from “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+41"/>
        <location line="+6"/>
        <source>Le carnet de notes repart de celui de cette fenêtre.</source>
        <translation>The gradebook starts again from the one in this window.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ces notes n&apos;étaient plus dans le carnet : elles ont déjà été supprimées ou modifiées sur un autre ordinateur.</source>
        <translation>These grades were no longer in the gradebook: they have already been deleted or changed on another computer.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cette note n&apos;est plus dans le carnet : elle n&apos;a pas pu être modifiée.</source>
        <translation>This grade is no longer in the gradebook: it could not be changed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cette note n&apos;était plus dans le carnet : elle a déjà été supprimée ou modifiée sur un autre ordinateur.</source>
        <translation>This grade was no longer in the gradebook: it has already been deleted or changed on another computer.</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+6"/>
        <source>Les matières repartent de celles de cette fenêtre.</source>
        <translation>The subjects start again from the ones in this window.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : sa couleur n&apos;a pas été changée.</source>
        <translation>The subject “%1” is no longer in the list: its colour was not changed.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : son coefficient n&apos;a pas été changé.</source>
        <translation>The subject “%1” is no longer in the list: its weight was not changed.</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>La copie est gardée à côté, sous un nom qui finit par « .merged- » suivi de la date.</source>
        <translation>The copy is kept next to it, under a name that ends with “.merged-” followed by the date.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les copies sont gardées à côté, sous un nom qui finit par « .merged- » suivi de la date.</source>
        <translation>The copies are kept next to it, under names that end with “.merged-” followed by the date.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/account_restore.cpp" line="-212"/>
        <source>Le fichier « %1 » ne peut pas être lu : %2
Rien n&apos;a été changé.</source>
        <translation>The file “%1” can&apos;t be read: %2
Nothing was changed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ce fichier n&apos;est pas une sauvegarde de compte Plumaro : rien n&apos;a été changé.</source>
        <translation>This file is not a Plumaro account backup: nothing was changed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette sauvegarde est abîmée ou incomplète : rien n&apos;a été changé.</source>
        <translation>This backup is damaged or incomplete: nothing was changed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette sauvegarde contient des éléments qu&apos;une sauvegarde de Plumaro ne contient jamais (un chemin qui sort de son dossier, un lien ou un fichier spécial) : elle a été refusée et rien n&apos;a été changé.</source>
        <translation>This backup contains things a Plumaro backup never contains (a path that leaves its folder, a link or a special file): it was refused and nothing was changed.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cette sauvegarde est anormalement grande (taille ou nombre de fichiers) : elle a été refusée et rien n&apos;a été changé.</source>
        <translation>This backup is unusually large (in size or number of files): it was refused and nothing was changed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cette sauvegarde a été faite par une version plus récente de Plumaro : mettez Plumaro à jour pour la restaurer. Rien n&apos;a été changé.</source>
        <translation>This backup was made by a newer version of Plumaro: update Plumaro to restore it. Nothing was changed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Il n&apos;y a pas assez de place sur le disque pour restaurer cette sauvegarde : rien n&apos;a été changé.</source>
        <translation>There isn&apos;t enough space on the disk to restore this backup: nothing was changed.</translation>
    </message>
    <message numerus="yes">
        <location line="+11"/>
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n grade</numerusform>
            <numerusform>%n grades</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s)</source>
        <translation>
            <numerusform>%n subject</numerusform>
            <numerusform>%n subjects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <location filename="../screens/workspace/import_window.cpp" line="-171"/>
        <source>%n fichier(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le compte « %1 » contenait déjà tout ce que contient cette sauvegarde : rien n&apos;a été changé.</source>
        <translation>The account “%1” already had everything in this backup: nothing was changed.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>La sauvegarde a été ajoutée au compte « %1 ».</source>
        <translation>The backup was added to the account “%1”.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> et </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>La sauvegarde a été ajoutée au compte « %1 » : %2 en plus.</source>
        <translation>The backup was added to the account “%1”: %2 more.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
« %1 » n&apos;est pas le même que le vôtre : il a été gardé à côté, sous le nom « %2 ».</source>
        <translation>
“%1” is not the same as yours: it was kept next to it, under the name “%2”.</translation>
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
… and %1 more.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Choisissez une seule sauvegarde à la fois. Rien n&apos;a été changé.</source>
        <translation>Choose only one backup at a time. Nothing was changed.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restauration</source>
        <translation>Restoring</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vérification de la sauvegarde « %1 »…</source>
        <translation>Checking the backup “%1”…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La sauvegarde n&apos;a pas pu être restaurée : rien n&apos;a été changé.</source>
        <translation>The backup could not be restored: nothing was changed.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Le compte « %1 » n&apos;a pas pu être restauré : rien n&apos;a été changé.</source>
        <translation>The account “%1” could not be restored: nothing was changed.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Le compte « %1 » a été restauré. Connectez-vous avec son mot de passe habituel.</source>
        <translation>The account “%1” was restored. Log in with its usual password.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../screens/accounts/login_screen.cpp" line="-118"/>
        <source>Restaurer un compte</source>
        <translation>Restore an account</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Le compte « %1 » existe déjà sur cet ordinateur. Entrez son mot de passe pour y ajouter ce que contient la sauvegarde : les notes, les matières et les fichiers qui lui manquent. Rien de ce qu&apos;il contient ne sera remplacé ni supprimé.</source>
        <translation>The account “%1” already exists on this computer. Enter its password to add what the backup contains: the grades, subjects and files it is missing. Nothing it already has will be replaced or deleted.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Mot de passe de « %1 » :</source>
        <translation>Password of “%1”:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mot de passe de « %1 »</source>
        <translation>Password of “%1”</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ajouter au compte</source>
        <translation>Add to the account</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Le compte « %1 » n&apos;existe plus sur cet ordinateur. Rien n&apos;a été changé : recommencez la restauration.</source>
        <translation>The account “%1” no longer exists on this computer. Nothing was changed: start the restore again.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mot de passe incorrect : rien n&apos;a été changé.</source>
        <translation>Wrong password: nothing was changed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Le compte « %1 » est ouvert dans une fenêtre de Plumaro. Déconnectez-vous dans cette fenêtre, puis recommencez. Rien n&apos;a été changé.</source>
        <translation>The account “%1” is open in a Plumaro window. Log out in that window, then try again. Nothing was changed.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>La sauvegarde n&apos;a pas pu être entièrement ajoutée au compte « %1 » ; ce qui a déjà été ajouté reste en place, rien n&apos;a été remplacé.</source>
        <translation>The backup could not be fully added to the account “%1”; what was already added stays, nothing was replaced.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/accounts.cpp" line="+1"/>
        <source>Ce compte est déjà ouvert dans une autre fenêtre de Plumaro. Déconnectez-vous dans cette fenêtre, puis reconnectez-vous ici.</source>
        <translation>This account is already open in another Plumaro window. Log out in that window, then log in again here.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/login_screen.cpp" line="+112"/>
        <source>Les comptes ne peuvent pas être ouverts : le dossier de données de Plumaro ne peut pas être utilisé.
</source>
        <translation>Accounts can&apos;t be opened: Plumaro&apos;s data folder can&apos;t be used.
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Aucun compte existant. Veuillez créer un compte d&apos;abord.</source>
        <translation>There are no accounts yet. Please create an account first.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Le compte « %1 » est endommagé dans users.json : il ne peut pas servir à se connecter. Il a été laissé tel quel dans le fichier.</source>
        <translation>The account “%1” is damaged in users.json: it can&apos;t be used to log in. It was left as it was in the file.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nom d&apos;utilisateur ou mot de passe incorrect!</source>
        <translation>Wrong username or password!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Le compte n&apos;a pas pu être ouvert.</source>
        <translation>The account could not be opened.</translation>
    </message>
    <message>
        <location filename="../screens/accounts/sign_up_screen.cpp" line="-71"/>
        <source>Ce nom d&apos;utilisateur ne peut pas servir de nom de dossier : il ne doit pas être fait uniquement de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>This username can&apos;t be used as a folder name: it can&apos;t be only dots, and it can&apos;t contain “/”, “\” or “:”.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ce nom d&apos;utilisateur est trop long pour servir de nom de dossier.</source>
        <translation>This username is too long to be used as a folder name.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ce nom d&apos;utilisateur contient un caractère invisible ou de contrôle (retour à la ligne, tabulation, marque de sens d&apos;écriture…) : retapez-le sans ce caractère.</source>
        <translation>This username contains an invisible or control character (a line break, a tab, a writing-direction mark…): type it again without that character.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Veuillez remplir tous les champs.</source>
        <translation>Please fill in all the fields.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vous devez avoir au moins 11 ans.</source>
        <translation>You must be at least 11 years old.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Le compte n&apos;a pas pu être créé : le dossier de données de Plumaro n&apos;est pas utilisable.
</source>
        <translation>The account could not be created: Plumaro&apos;s data folder can&apos;t be used.
</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Un dossier « %1 » existait déjà sans compte : il n&apos;est pas donné au nouveau compte, qui commence vide. L&apos;ancien dossier a été gardé tel quel ici :
%2</source>
        <translation>A folder “%1” already existed without an account: it is not given to the new account, which starts empty. The old folder was kept as it was here:
%2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Le compte a été créé, mais il n&apos;a pas pu être ouvert ; vous pourrez vous y connecter depuis l&apos;écran de connexion.</source>
        <translation>The account was created, but it could not be opened; you can log in to it from the login screen.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/account_backup.cpp" line="-75"/>
        <source>Sauvegarde Plumaro - %1 - %2.zip</source>
        <translation>Plumaro backup - %1 - %2.zip</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../screens/workspace/settings_window.cpp" line="-591"/>
        <source>Sauvegarder mon compte</source>
        <translation>Back up my account</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sauvegarde Plumaro (*.zip)</source>
        <translation>Plumaro backup (*.zip)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choisissez un emplacement en dehors du dossier « Plumaro » (une clé USB, par exemple) : une sauvegarde rangée dans ce dossier serait perdue avec lui. Rien n&apos;a été sauvegardé.</source>
        <translation>Choose a place outside the “Plumaro” folder (a USB stick, for example): a backup kept in that folder would be lost with it. Nothing was backed up.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>« %1 » est un dossier. Choisissez un nom de fichier pour la sauvegarde. Rien n&apos;a été sauvegardé.</source>
        <translation>“%1” is a folder. Choose a file name for the backup. Nothing was backed up.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sauvegarde du compte « %1 »…</source>
        <translation>Backing up the account “%1”…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La sauvegarde n&apos;a pas pu être écrite ; rien n&apos;a été enregistré à cet endroit.</source>
        <translation>The backup could not be written; nothing was saved in that place.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Un fichier « %1 » est apparu pendant la sauvegarde ; il a été gardé tel quel. Recommencez en choisissant un autre nom.</source>
        <translation>A file “%1” appeared during the backup; it was kept as it was. Start again and choose another name.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Votre compte a été sauvegardé dans « %1 ».
Pour le retrouver sur un autre ordinateur, choisissez « Restaurer un compte » sur l&apos;écran de connexion.</source>
        <translation>Your account was backed up in “%1”.
To get it back on another computer, choose “Restore an account” on the login screen.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>

Ces éléments de votre dossier ne sont pas dans la sauvegarde (liens, fichiers spéciaux ou noms illisibles) : </source>
        <translation>

These items in your folder are not in the backup (links, special files or unreadable names): </translation>
    </message>
    <message>
        <location line="+4"/>
        <source> et %1 autres</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <location filename="../screens/workspace/import_window.cpp" line="-243"/>
        <source>Le fichier n&apos;existe plus.</source>
        <translation>The file no longer exists.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+9"/>
        <source>Le fichier n&apos;est pas lisible.</source>
        <translation>The file can&apos;t be read.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>C&apos;est un dossier : seuls des fichiers peuvent être importés.</source>
        <translation>It is a folder: only files can be imported.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce n&apos;est pas un fichier ordinaire.</source>
        <translation>It is not an ordinary file.</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Importation de « %1 » vers « %2 »…</source>
        <translation>Importing “%1” into “%2”…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
Fichier %1 sur %2</source>
        <translation>
File %1 of %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Importation</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Progression de l&apos;importation</source>
        <translation>Import progress</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Le fichier « %1 » n&apos;a pas pu être importé dans « %2 ».
%3</source>
        <translation>The file “%1” could not be imported into “%2”.
%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 fichier sur %1 n&apos;a pas pu être importé dans « %2 » :</source>
        <translation>1 of %1 files could not be imported into “%2”:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 fichiers sur %2 n&apos;ont pas pu être importés dans « %3 » :</source>
        <translation>%1 of %2 files could not be imported into “%3”:</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+17"/>
        <source>
« %1 » : %2</source>
        <translation>
“%1”: %2</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>« %1 » a été importé dans « %2 », mais le disque n&apos;a pas confirmé son enregistrement : il pourrait manquer après une coupure de courant.
%3</source>
        <translation>“%1” was imported into “%2”, but the disk did not confirm it was saved: it could be missing after a power cut.
%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 fichiers ont été importés dans « %2 », mais le disque n&apos;a pas confirmé leur enregistrement : ils pourraient manquer après une coupure de courant.</source>
        <translation>%1 files were imported into “%2”, but the disk did not confirm they were saved: they could be missing after a power cut.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>« %1 » a été importé dans « %2 » sous le nom « %3 » : un autre fichier nommé « %1 » y est apparu pendant l&apos;importation, il a été gardé.</source>
        <translation>“%1” was imported into “%2” under the name “%3”: another file called “%1” appeared there during the import, and it was kept.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>« %1 » est un dossier : seuls des fichiers peuvent être importés. Rien n&apos;a été copié.</source>
        <translation>“%1” is a folder: only files can be imported. Nothing was copied.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Importer vers...</source>
        <translation>Import into...</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Fichier reçu au lancement de Plumaro :</source>
        <translation>File received when Plumaro started:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fichiers reçus au lancement de Plumaro :</source>
        <translation>Files received when Plumaro started:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Importer %1 vers « %2 »</source>
        <translation>Import %1 into “%2”</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Ce fichier se trouve dans le dossier d&apos;un autre compte : il ne peut pas être importé.</source>
        <translation>This file is in another account&apos;s folder: it can&apos;t be imported.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce fichier fait partie des données de Plumaro : il ne peut pas être importé.</source>
        <translation>This file is part of Plumaro&apos;s data: it can&apos;t be imported.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le dossier de cette matière mène hors de votre dossier personnel.</source>
        <translation>This subject&apos;s folder leads outside your personal folder.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Un autre fichier de ce nom fait partie de la même importation.</source>
        <translation>Another file with this name is part of the same import.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Un dossier de ce nom est déjà dans la matière.</source>
        <translation>A folder with this name is already in the subject.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-25"/>
        <location filename="../screens/workspace/import_window.cpp" line="+10"/>
        <source>Remplacer</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location filename="../screens/workspace/import_window.cpp" line="+1"/>
        <source>« %1 » est déjà dans « %2 » et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L&apos;ancien fichier ne pourra pas être récupéré.</source>
        <translation>“%1” is already in “%2” and can&apos;t be moved to the trash.
Do you want to replace it for good? The old file can&apos;t be got back.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier a changé pendant sa copie (un autre programme l&apos;écrit peut-être encore) : il n&apos;a pas été importé. Réessayez quand il ne change plus.</source>
        <translation>The file changed while it was being copied (another program may still be writing it): it was not imported. Try again when it stops changing.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/move_window.cpp" line="-10"/>
        <source>Les dossiers de la matière n&apos;ont pas pu être lus.</source>
        <translation>The subject&apos;s folders could not be read.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Il n&apos;y a aucun autre dossier où déplacer « %1 ». « Nouveau dossier » en crée un.</source>
        <translation>There is no other folder to move “%1” to. “New folder” makes one.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="+373"/>
        <source>Renommer (F2)</source>
        <translation>Rename (F2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/workspace/move_window.cpp" line="+6"/>
        <source>Déplacer vers…</source>
        <translation>Move to…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/workspace/search_results.cpp" line="+66"/>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Ouvrir </source>
        <translation>Open </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Déplacer %1 vers…</source>
        <translation>Move %1 to…</translation>
    </message>
    <message>
        <location filename="../screens/workspace/move_window.cpp" line="+28"/>
        <source>Déplacer « %1 » vers « %2 »</source>
        <translation>Move “%1” to “%2”</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-5"/>
        <source>« %1 » n&apos;a pas été déplacé.</source>
        <translation>“%1” was not moved.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="-39"/>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Coef.</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Nom de la matière </source>
        <translation>Name of the subject </translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="-2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Renommer </source>
        <translation>Rename </translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Changer la couleur de </source>
        <translation>Change the colour of </translation>
    </message>
    <message>
        <location filename="../screens/workspace/entry_list.cpp" line="-2"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Supprimer </source>
        <translation>Delete </translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="+2"/>
        <source>Coefficient de </source>
        <translation>Weight of </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>La matière « %1 » n&apos;est plus dans la liste : elle a été renommée ou supprimée sur un autre ordinateur.</source>
        <translation>The subject “%1” is no longer in the list: it was renamed or deleted on another computer.</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Le nom de la matière ne peut pas être vide.</source>
        <translation>The subject name can&apos;t be empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom de la matière ne peut pas contenir de caractère de contrôle (comme un retour à la ligne) ni de marque de sens d&apos;écriture.</source>
        <translation>The subject name can&apos;t contain a control character (like a line break) or a writing-direction mark.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Un nom de matière ne peut pas être fait que de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>A subject name can&apos;t be only dots, and it can&apos;t contain “/”, “\” or “:”.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-409"/>
        <source>« config.json », « notes.json » et les noms commençant par « .plumaro- » sont réservés à Plumaro.</source>
        <translation>“config.json”, “notes.json” and names starting with “.plumaro-” are kept for Plumaro.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>« terms.json » et les noms des années gardées (comme « notes-2025-2026.json ») sont réservés à Plumaro.</source>
        <translation>“terms.json” and the names of kept years (like “notes-2025-2026.json”) are kept for Plumaro.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+165"/>
        <source>Une matière ou un dossier nommé « %1 » existe déjà.</source>
        <translation>A subject or folder called “%1” already exists.</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>La matière « %1 » a été supprimée ; ses fichiers ont été effacés définitivement.</source>
        <translation>The subject “%1” was deleted; its files were erased for good.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » a été supprimée.</source>
        <translation>The subject “%1” was deleted.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste ; son dossier est revenu à sa place, avec ses fichiers.</source>
        <translation>The subject “%1” could not be put back in the list; its folder is back in its place, with its files.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste.</source>
        <translation>The subject “%1” could not be put back in the list.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>La matière « %1 » est revenue, mais son dossier n&apos;a pas pu être repris dans la corbeille : ses fichiers y sont encore.</source>
        <translation>The subject “%1” is back, but its folder could not be taken back from the trash: its files are still there.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>La matière « %1 » n&apos;a pas été renommée.</source>
        <translation>The subject “%1” was not renamed.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Voulez-vous renommer %1 en %2 ?
Une autre matière utilise le même dossier : il lui reste, avec ses fichiers, et %2 aura un nouveau dossier, vide.</source>
        <translation>Do you want to rename %1 to %2?
Another subject uses the same folder: it keeps it, with its files, and %2 will get a new, empty folder.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="+366"/>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Le nouveau nom de la matière « %1 » n&apos;a pas pu être enregistré, et son dossier n&apos;a pas pu reprendre son ancien nom : ses fichiers sont dans le dossier « %2 ».</source>
        <translation>The new name of the subject “%1” could not be saved, and its folder could not get its old name back: its files are in the folder “%2”.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Le nouveau nom de la matière « %1 » n&apos;a pas pu être enregistré.</source>
        <translation>The new name of the subject “%1” could not be saved.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>La nouvelle couleur de la matière « %1 » n&apos;a pas pu être enregistrée.</source>
        <translation>The new colour of the subject “%1” could not be saved.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Voulez-vous supprimer %1 ?</source>
        <translation>Do you want to delete %1?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>
Une autre matière utilise le même dossier : il est gardé, avec ses fichiers.</source>
        <translation>
Another subject uses the same folder: it is kept, with its files.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-50"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-39"/>
        <location filename="../screens/workspace/settings_window.cpp" line="+3"/>
        <location line="+28"/>
        <location filename="../screens/workspace/subject_screen.cpp" line="-69"/>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location filename="../screens/workspace/settings_window.cpp" line="-15"/>
        <source>La suppression de la matière « %1 » n&apos;a pas pu être enregistrée.</source>
        <translation>Deleting the subject “%1” could not be saved.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Voulez-vous supprimer définitivement le dossier « %1 » et tous ses fichiers ?
La corbeille ne peut pas le recevoir : ils ne pourront pas être récupérés.</source>
        <translation>Do you want to delete the folder “%1” and all its files for good?
The trash can&apos;t take it: they can&apos;t be got back.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>La matière « %1 » n&apos;a pas pu être remise dans la liste ; son dossier est gardé, avec ses fichiers.</source>
        <translation>The subject “%1” could not be put back in the list; its folder is kept, with its files.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>La nouvelle matière n&apos;a pas pu être enregistrée.</source>
        <translation>The new subject could not be saved.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le dossier de la nouvelle matière n&apos;a pas pu être créé.</source>
        <translation>The new subject&apos;s folder could not be created.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/subject_screen.cpp" line="-327"/>
        <source>Le dossier de cette matière mène hors de votre dossier personnel : Plumaro ne l&apos;ouvre pas.</source>
        <translation>This subject&apos;s folder leads outside your personal folder: Plumaro doesn&apos;t open it.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le dossier de cette matière ne peut pas être utilisé.
</source>
        <translation>This subject&apos;s folder can&apos;t be used.
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Le nom ne peut pas être vide.</source>
        <translation>The name can&apos;t be empty.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le nom ne peut pas contenir de caractère de contrôle (comme un retour à la ligne) ni de marque de sens d&apos;écriture.</source>
        <translation>The name can&apos;t contain a control character (like a line break) or a writing-direction mark.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Un nom ne peut pas être fait que de points, ni contenir « / », « \ » ou « : ».</source>
        <translation>A name can&apos;t be only dots, and it can&apos;t contain “/”, “\” or “:”.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Un fichier ou un dossier nommé « %1 » existe déjà ici.</source>
        <translation>A file or folder called “%1” already exists here.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Un fichier ou un dossier nommé « %1 » existe déjà dans « %2 ».</source>
        <translation>A file or folder called “%1” already exists in “%2”.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../screens/workspace/workspace.cpp" line="-11"/>
        <source>« %1 » n&apos;est plus dans ce dossier : un autre programme l&apos;a supprimé ou renommé.</source>
        <translation>“%1” is no longer in this folder: another program deleted or renamed it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>« %1 » a été remplacé par un autre programme depuis l&apos;affichage de la liste : Plumaro n&apos;y touche pas.</source>
        <translation>“%1” was replaced by another program since the list was shown: Plumaro leaves it alone.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>« %1 » est un lien : Plumaro ne le renomme pas et ne le déplace pas.</source>
        <translation>“%1” is a link: Plumaro doesn&apos;t rename it or move it.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Un dossier ne peut pas être déplacé dans lui-même ni dans l&apos;un de ses dossiers.</source>
        <translation>A folder can&apos;t be moved into itself or into one of its folders.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Retour à %1</source>
        <translation>Back to %1</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Emplacement : </source>
        <translation>Location: </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Aller à </source>
        <translation>Go to </translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Trier par :</source>
        <translation>Sort by:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ordre du dossier</source>
        <translation>Folder order</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ordre décroissant</source>
        <translation>Descending order</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+24"/>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Importer ici</source>
        <translation>Import here</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ouvrir le dossier</source>
        <translation>Open the folder</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Nom du dossier :</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le dossier « %1 » n&apos;a pas été créé.</source>
        <translation>The folder “%1” was not created.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Aucune application n&apos;a pu ouvrir le dossier « %1 ».</source>
        <translation>No application could open the folder “%1”.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Voulez-vous supprimer définitivement « %1 » ?
La corbeille ne peut pas le recevoir : il ne pourra pas être récupéré.</source>
        <translation>Do you want to delete “%1” for good?
The trash can&apos;t take it: it can&apos;t be got back.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>« %1 » a été mis à la corbeille.</source>
        <translation>“%1” was moved to the trash.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>« %1 » n&apos;a pas pu être remis à sa place : il n&apos;est plus dans la corbeille, ou un fichier du même nom l&apos;a remplacé.</source>
        <translation>“%1” could not be put back: it is no longer in the trash, or a file with the same name has taken its place.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>« %1 » a été supprimé définitivement.</source>
        <translation>“%1” was deleted for good.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Nouveau nom :</source>
        <translation>New name:</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>« %1 » n&apos;a pas été renommé.</source>
        <translation>“%1” was not renamed.</translation>
    </message>
    <message>
        <location filename="../screens/workspace/workspace.cpp" line="-6"/>
        <source>« %1 » mène hors de votre dossier personnel : Plumaro ne l&apos;ouvre pas.</source>
        <translation>“%1” leads outside your personal folder: Plumaro doesn&apos;t open it.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>« %1 » est un lien qui ne mène à aucun fichier.</source>
        <translation>“%1” is a link that leads to no file.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Aucune application n&apos;a pu ouvrir « %1 ».</source>
        <translation>No application could open “%1”.</translation>
    </message>
    <message>
        <location filename="../screens/chat/chat_screen.cpp" line="+58"/>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Conversation avec Mentello</source>
        <translation>Conversation with Mentello</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Posez votre question ou tapez un calcul...</source>
        <translation>Ask your question or type a sum...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Question pour Mentello</source>
        <translation>Question for Mentello</translation>
    </message>
    <message>
        <location filename="../screens/workspace/search_results.cpp" line="+26"/>
        <source>Ouvrir « %1 » dans %2</source>
        <translation>Open “%1” in %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ouvrir la matière %1</source>
        <translation>Open the subject %1</translation>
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
        <translation>today %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hier %1</source>
        <translation>yesterday %1</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/add_grade_window.cpp" line="+341"/>
        <source>Ajouter une note</source>
        <translation>Add a grade</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Modifier la note</source>
        <translation>Edit the grade</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="+181"/>
        <source>Simuler une note</source>
        <translation>Try out a grade</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/goal_window.cpp" line="+196"/>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="+3"/>
        <source>Objectif</source>
        <translation>Goal</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="-7"/>
        <source>+ Ajouter une note</source>
        <translation>+ Add a grade</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Calculer ma moyenne</source>
        <translation>Work out my average</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../screens/gradebook/progress_chart.cpp" line="+229"/>
        <source>Graphique</source>
        <translation>Chart</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="-264"/>
        <source>Périodes</source>
        <translation>Terms</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-43"/>
        <source>Importer des notes</source>
        <translation>Import grades</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+75"/>
        <source>Coller des notes</source>
        <translation>Paste grades</translation>
    </message>
    <message>
        <location line="+16"/>
        <location filename="../screens/gradebook/progress_chart.cpp" line="-5"/>
        <source>Carnet de Notes</source>
        <translation>Gradebook</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Année archivée</source>
        <translation>Archived year</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Les notes d&apos;une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</source>
        <translation>The grades of an archived year can&apos;t be changed. Choose &quot;Current year&quot; to change your grades.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>La note n&apos;a pas pu être supprimée.</source>
        <translation>The grade couldn&apos;t be deleted.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Note supprimée.</source>
        <translation>Grade deleted.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>La note supprimée n&apos;a pas pu être remise.</source>
        <translation>The deleted grade couldn&apos;t be put back.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+6"/>
        <source>Moyenne</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Aucune note pour calculer.</source>
        <translation>No grades to work out.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Aucune note pour calculer.
</source>
        <translation>No grades to work out.
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Votre moyenne générale est de : </source>
        <translation>Your overall average is: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Toutes les notes comptent ensemble.</source>
        <translation>All grades count together.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moyenne des matières : </source>
        <translation>Average of the subjects: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chaque matière compte pour une.</source>
        <translation>Each subject counts once.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Moyenne Générale</source>
        <translation>Overall Average</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-54"/>
        <location line="+16"/>
        <source>Le fichier « %1 » ne peut pas être lu.</source>
        <translation>The file &quot;%1&quot; can&apos;t be read.</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</source>
        <translation>The file &quot;%1&quot; is too big for a list of grades (more than 8 MB).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d&apos;en-tête puis une ligne par note.</source>
        <translation>The file &quot;%1&quot; has no table of grades: it needs a header row, then one row for each grade.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>tabulation</source>
        <translation>tab</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>« , »</source>
        <translation>&quot;,&quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>« ; »</source>
        <translation>&quot;;&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fichier « %1 » : séparateur %2, encodage %3.</source>
        <translation>File &quot;%1&quot;: separator %2, encoding %3.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l&apos;établissement (avec sa ligne d&apos;en-tête), puis réessayez.</source>
        <translation>The clipboard has no table of grades. Copy the table of grades from your school&apos;s website (with its header row), then try again.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tableau collé.</source>
        <translation>Pasted table.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/progress_chart.cpp" line="+14"/>
        <source>Toutes les matières</source>
        <translation>All subjects</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Matière du graphique</source>
        <translation>Subject of the chart</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Graphique des notes</source>
        <translation>Chart of the grades</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/terms_window.cpp" line="+6"/>
        <source>Découpage de l&apos;année :</source>
        <translation>Split the year into:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Trimestres</source>
        <translation>Terms</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Semestres</source>
        <translation>Semesters</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>du</source>
        <translation>from</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>au</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Début de %1</source>
        <translation>Start of %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fin de %1</source>
        <translation>End of %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Dates au format JJ/MM/AAAA, proposées d&apos;après le calendrier scolaire habituel.</source>
        <translation>Dates as DD/MM/YYYY, suggested from the usual school calendar.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-8"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-9"/>
        <location filename="../screens/gradebook/terms_window.cpp" line="+8"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/terms_window.cpp" line="+31"/>
        <source>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</source>
        <translation>The dates of &quot;%1&quot; are not valid: write them as DD/MM/YYYY, with the end no earlier than the start.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>« %1 » doit commencer après la fin de « %2 ».</source>
        <translation>&quot;%1&quot; must start after the end of &quot;%2&quot;.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Les périodes n&apos;ont pas pu être enregistrées.</source>
        <translation>The terms couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+23"/>
        <location line="+22"/>
        <source>Nouvelle année scolaire</source>
        <translation>New school year</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Le carnet est vide : il n&apos;y a pas de notes à garder.</source>
        <translation>The gradebook is empty: there are no grades to keep.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Commencer l&apos;année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</source>
        <translation>Start the year %2?
The grades and terms of %1 are kept in &quot;%3&quot; and you can still look at them, without changing them, from the gradebook. The gradebook of %2 starts empty.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Les devoirs et contrôles de l&apos;agenda de %1 sont gardés dans « %2 » ; l&apos;emploi du temps reste.</source>
        <translation>The homework and tests of %1 in the planner are kept in “%2”; the timetable stays.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>L&apos;année %1 n&apos;a pas pu être gardée : rien n&apos;a changé.</source>
        <translation>The year %1 couldn&apos;t be kept: nothing has changed.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Le carnet n&apos;a pas pu être vidé pour l&apos;année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</source>
        <translation>The gradebook couldn&apos;t be emptied for the year %1; the grades of %2 are also kept in &quot;%3&quot;.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Les devoirs et contrôles de %1 n&apos;ont pas pu être gardés : ils restent dans l&apos;agenda.</source>
        <translation>The homework and tests of %1 could not be kept: they stay in the planner.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Les périodes de l&apos;année %1 n&apos;ont pas pu être enregistrées.</source>
        <translation>The terms of the year %1 couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>1 note arrivée d&apos;un autre ordinateur entre-temps reste dans le carnet de %1 : elle n&apos;est pas gardée dans « %2 ».</source>
        <translation>1 grade that came from another computer in the meantime stays in the %1 gradebook: it is not kept in “%2”.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 notes arrivées d&apos;un autre ordinateur entre-temps restent dans le carnet de %2 : elles ne sont pas gardées dans « %3 ».</source>
        <translation>%1 grades that came from another computer in the meantime stay in the %2 gradebook: they are not kept in “%3”.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le coefficient d&apos;une matière est un nombre de 0 à 20 (0 : la matière n&apos;est pas comptée dans la moyenne générale).</source>
        <translation>A subject&apos;s coefficient is a number from 0 to 20 (0: the subject doesn&apos;t count in the overall average).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le coefficient de la matière « %1 » n&apos;a pas pu être enregistré.</source>
        <translation>The coefficient of the subject &quot;%1&quot; couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/agenda_screen.cpp" line="+473"/>
        <source>+ Ajouter un devoir</source>
        <translation>+ Add homework</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>+ Ajouter un cours</source>
        <translation>+ Add a lesson</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Importer un calendrier</source>
        <translation>Import a calendar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exporter le calendrier</source>
        <translation>Export the calendar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rappel à :</source>
        <translation>Reminder at:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>L&apos;heure du rappel n&apos;a pas pu être enregistrée.</source>
        <translation>The reminder time couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Agenda</source>
        <translation>Planner</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Pages de l&apos;agenda</source>
        <translation>Planner pages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devoirs</source>
        <translation>Homework</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Emploi du temps</source>
        <translation>Timetable</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Contrôles</source>
        <translation>Tests</translation>
    </message>
    <message>
        <location filename="../screens/agenda/homework_window.cpp" line="-72"/>
        <source>Modifier le devoir</source>
        <translation>Edit the homework</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter un devoir</source>
        <translation>Add homework</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="-22"/>
        <source>Aucune matière</source>
        <translation>No subject</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="+9"/>
        <source>Matière:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>dddd d MMMM yyyy</source>
        <extracomment>The due date field&apos;s form (QDate&apos;s format: &quot;jeudi 8 janvier 2026&quot;), names in the language chosen.</extracomment>
        <translation>dddd d MMMM yyyy</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pour le:</source>
        <translation>Due on:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>À faire:</source>
        <translation>To do:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Le devoir n&apos;a pas pu être supprimé.</source>
        <translation>The homework couldn&apos;t be deleted.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Devoir supprimé.</source>
        <translation>Homework deleted.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Le devoir n&apos;a pas pu être remis.</source>
        <translation>The homework couldn&apos;t be put back.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../screens/agenda/lesson_window.cpp" line="+49"/>
        <source>Veuillez choisir une matière.</source>
        <translation>Please choose a subject.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Veuillez écrire ce qu&apos;il y a à faire.</source>
        <translation>Please write what there is to do.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
        <translation>The text has invisible characters that can&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Le devoir n&apos;a pas pu être enregistré.</source>
        <translation>The homework couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/lesson_window.cpp" line="-82"/>
        <source>Modifier le cours</source>
        <translation>Edit the lesson</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ajouter un cours</source>
        <translation>Add a lesson</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Lundi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mardi</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mercredi</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jeudi</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Vendredi</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Samedi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Dimanche</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jour:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Début:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fin:</source>
        <translation>End:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Facultatif</source>
        <translation>Optional</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Salle:</source>
        <translation>Room:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Toutes</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Semaines:</source>
        <translation>Weeks:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Le cours n&apos;a pas pu être supprimé.</source>
        <translation>The lesson couldn&apos;t be deleted.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cours supprimé.</source>
        <translation>Lesson deleted.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le cours n&apos;a pas pu être remis.</source>
        <translation>The lesson couldn&apos;t be put back.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>L&apos;heure de fin doit être après l&apos;heure de début.</source>
        <translation>The end time must be after the start time.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
        <translation>The room has invisible characters that can&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Le cours n&apos;a pas pu être enregistré.</source>
        <translation>The lesson couldn&apos;t be saved.</translation>
    </message>
</context>
<context>
    <name>plumaro::Subjects</name>
    <message>
        <location filename="../app/texts.cpp" line="+41"/>
        <source>Maths</source>
        <translation>Math</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Français</source>
        <translation>French</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anglais</source>
        <translation>English</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Histoire</source>
        <translation>History</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Géographie</source>
        <translation>Geography</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technologie</source>
        <translation>Technology</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arts Plastique</source>
        <translation>Arts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Musique</source>
        <translation>Music</translation>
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
        <translation>Username</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connexion</source>
        <translation>Log in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Menu principal</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>⚙️ Paramètres</source>
        <translation>⚙️ Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📥 Importer</source>
        <translation>📥 Import</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>+ Ajouter</source>
        <translation>+ Add</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun fichier ici !</source>
        <translation>No files here !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📝 Carnet de Notes</source>
        <translation>📝 Gradebook</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Créer un compte</source>
        <translation>Create account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Année de naissance</source>
        <translation>Birth year</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Suivant</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passer</source>
        <translation>Skip</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accéder à mon compte</source>
        <translation>Access my account</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Déconnexion</source>
        <translation>Log out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>🔍 Rechercher</source>
        <translation>🔍 Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>📅 Agenda</source>
        <translation>📅 Planner</translation>
    </message>
</context>
<context>
    <name>plumaro::Tutorial</name>
    <message>
        <location filename="../screens/accounts/tutorial_screen.cpp" line="+35"/>
        <source>Bienvenue dans Plumaro</source>
        <translation>Welcome to Plumaro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bienvenu dans votre nouvel outil de travail appelé Plumaro proposé par Quorvane, Inc.</source>
        <translation>Welcome to your new work tool called Plumaro by Quorvane, Inc.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cet outil révolutionnaire vous permet en quelques clics de retrouver l&apos;entièreté de vos fichiers, même        dans 1 To de SSD où vous ne vous en repérez plus.</source>
        <translation>This revolutionary tool allows you in just a few clicks to find all your files, even in 1 TB SSD where you can&apos;t find your way anymore.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plumaro lui le fait avec une grande agilité et oui chaque problème a sa solution !</source>
        <translation>Plumaro does it with great agility and yes every problem has its solution!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Style rétro années 2012</source>
        <translation>Retro 2012 style</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nous travaillons dur pour votre futur ergonomie et vous, vous aimez ce style des années 2012 ?</source>
        <translation>We work hard for your future ergonomics and you, do you like this 2012 style?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contenu de la dernière mise à jour :</source>
        <translation>Latest update content:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Correction du bug des fichiers, maintenant si votre frère, sœur, tonton, père ou mère se connecte            avec leur compte il leur sera impossible d&apos;accéder à vos notes, à vos fichiers et même vos images et vidéos.</source>
        <translation>Fixed file bug, now if your brother, sister, uncle, father or mother logs in with their account it will be impossible for them to access your notes, files and even your images and videos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Désormais et plus que jamais Plumaro est sécurisé !</source>
        <translation>From now on and more than ever Plumaro is secure!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&apos;est parti !</source>
        <translation>Let&apos;s go!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ouff c&apos;est bon votre compte est désormais créé.</source>
        <translation>Phew, your account is now created.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vous pouvez maintenant accéder à votre espace personnel et commencer à organiser votre                    travail scolaire !</source>
        <translation>You can now access your personal space and start organizing your school work!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bon travail avec Plumaro !</source>
        <translation>Have a good work with Plumaro!</translation>
    </message>
</context>
<context>
    <name>plumaro::UndoBar</name>
    <message>
        <location filename="../app/undo_bar.cpp" line="+111"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1 Ctrl+Z pour annuler.</source>
        <translation>%1 Ctrl+Z to undo.</translation>
    </message>
</context>
<context>
    <name>plumaro::agenda</name>
    <message>
        <location filename="../screens/agenda/agenda_screen.cpp" line="-437"/>
        <source>Le devoir n&apos;a pas pu être supprimé.</source>
        <translation>The homework couldn&apos;t be deleted.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Contrôle supprimé.</source>
        <translation>Test deleted.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devoir supprimé.</source>
        <translation>Homework deleted.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le devoir n&apos;a pas pu être remis.</source>
        <translation>The homework couldn&apos;t be put back.</translation>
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
        <translation>due %1</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Aucun devoir pour l&apos;instant.</source>
        <translation>No homework for now.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Devoirs</source>
        <translation>Homework</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</source>
        <translation>Space: done or not done. Enter: edit. Delete: delete.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Le devoir n&apos;a pas pu être enregistré.</source>
        <translation>The homework couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Semaine B</source>
        <translation>Week B</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Semaine A</source>
        <translation>Week A</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Semaine précédente</source>
        <translation>Previous week</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Semaine suivante</source>
        <translation>Next week</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 · semaine du %2</source>
        <translation>%1 · week of %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cette semaine est une semaine B</source>
        <translation>This week is a week B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cette semaine est une semaine A</source>
        <translation>This week is a week A</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>La semaine n&apos;a pas pu être enregistrée.</source>
        <translation>The week couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Aucun contrôle passé.</source>
        <translation>No past tests.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aucun contrôle à venir.</source>
        <translation>No tests coming up.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Ajouter la note</source>
        <translation>Add the grade</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../agenda/agenda.cpp" line="+108"/>
        <source>Contrôle</source>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>À venir</source>
        <translation>Coming up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Passés</source>
        <translation>Past</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Contrôles</source>
        <translation>Tests</translation>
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
        <translation>The planner&apos;s file couldn&apos;t be read; it has been put aside as &quot;%1&quot;. The planner starts again empty.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Le fichier de l&apos;agenda n&apos;a pas pu être lu (%1). L&apos;agenda est affiché vide et ne peut pas être modifié.</source>
        <translation>The planner&apos;s file couldn&apos;t be read (%1). The planner is shown empty and can&apos;t be changed.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/calendar_files.cpp" line="-204"/>
        <source>La nouvelle matière n&apos;a pas pu être enregistrée.</source>
        <translation>The new subject couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Importer un calendrier</source>
        <translation>Import a calendar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Seront ajoutés à l&apos;agenda (décochez ce que vous ne voulez pas) :</source>
        <translation>These will be added to the planner (untick what you don&apos;t want):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Déjà dans l&apos;agenda, non ajoutés : %1</source>
        <translation>Already in the planner, not added: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Éléments du calendrier</source>
        <translation>Calendar items</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quoi</source>
        <translation>What</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dans le fichier</source>
        <translation>In the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quand</source>
        <translation>When</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Matière</source>
        <translation>Subject</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>à choisir</source>
        <translation>to choose</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>, semaine A</source>
        <translation>, week A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, semaine B</source>
        <translation>, week B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cours</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Matière des lignes sélectionnées :</source>
        <translation>Subject of the selected rows:</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>+ Nouvelle matière « %1 »</source>
        <translation>+ New subject &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Choisir une matière</source>
        <translation>Choose a subject</translation>
    </message>
    <message>
        <location line="+13"/>
        <source> (nouvelle)</source>
        <translation> (new)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Veuillez choisir une matière pour chaque ligne cochée.</source>
        <translation>Please choose a subject for each ticked row.</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+27"/>
        <source>Le calendrier n&apos;a pas pu être importé.</source>
        <translation>The calendar couldn&apos;t be imported.</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+34"/>
        <location line="+27"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message numerus="yes">
        <location line="-58"/>
        <source>%n éléments ont été ajoutés à l&apos;agenda.</source>
        <translation>
            <numerusform>%n item has been added to the planner.</numerusform>
            <numerusform>%n items have been added to the planner.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Ce calendrier n&apos;apporte rien de nouveau à l&apos;agenda.</source>
        <translation>This calendar brings nothing new to the planner.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Exporter le calendrier</source>
        <translation>Export the calendar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calendrier iCalendar (*.ics)</source>
        <translation>iCalendar calendar (*.ics)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Le calendrier n&apos;a pas pu être exporté.</source>
        <translation>The calendar couldn&apos;t be exported.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Le calendrier a été exporté.</source>
        <translation>The calendar has been exported.</translation>
    </message>
    <message>
        <location filename="../screens/agenda/week_grid.cpp" line="+24"/>
        <source>Lundi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mardi</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mercredi</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Jeudi</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vendredi</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Samedi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>%1, %2 à %3</source>
        <translation>%1, %2 to %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>, salle </source>
        <translation>, room </translation>
    </message>
    <message>
        <location filename="../agenda/agenda.cpp" line="-2"/>
        <source>Devoir</source>
        <translation>Homework</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exposé</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Autre</source>
        <translation>Other</translation>
    </message>
    <message>
        <location filename="../agenda/agenda_days.cpp" line="-189"/>
        <source>lundi</source>
        <translation>Monday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mardi</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mercredi</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>jeudi</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>vendredi</source>
        <translation>Friday</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>samedi</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dimanche</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>janvier</source>
        <translation>January</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>février</source>
        <translation>February</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mars</source>
        <translation>March</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>avril</source>
        <translation>April</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mai</source>
        <translation>May</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>juin</source>
        <translation>June</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>juillet</source>
        <translation>July</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>août</source>
        <translation>August</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>septembre</source>
        <translation>September</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>octobre</source>
        <translation>October</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>novembre</source>
        <translation>November</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>décembre</source>
        <translation>December</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>En retard</source>
        <translation>Late</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Demain</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cette semaine</source>
        <translation>This week</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Faits</source>
        <translation>Done</translation>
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
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2 %3 %4</source>
        <extracomment>A date: the weekday, the day of the month, the month and the year (&quot;jeudi 7 janvier 2027&quot;).</extracomment>
        <translation>%1 %2 %3 %4</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n devoirs pour aujourd&apos;hui</source>
        <translation>
            <numerusform>%n assignment due today</numerusform>
            <numerusform>%n assignments due today</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour demain</source>
        <translation>
            <numerusform>%n assignment due tomorrow</numerusform>
            <numerusform>%n assignments due tomorrow</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour %1</source>
        <extracomment>%1 is the weekday (&quot;2 devoirs pour jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n assignment due %1</numerusform>
            <numerusform>%n assignments due %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n contrôles aujourd&apos;hui</source>
        <translation>
            <numerusform>%n test today</numerusform>
            <numerusform>%n tests today</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n contrôles demain</source>
        <translation>
            <numerusform>%n test tomorrow</numerusform>
            <numerusform>%n tests tomorrow</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles %1</source>
        <extracomment>%1 is the weekday (&quot;1 contrôle jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n test on %1</numerusform>
            <numerusform>%n tests on %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>%n devoirs</source>
        <translation>
            <numerusform>%n assignment</numerusform>
            <numerusform>%n assignments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles</source>
        <translation>
            <numerusform>%n test</numerusform>
            <numerusform>%n tests</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pour demain : %1</source>
        <extracomment>A reminder: what is due tomorrow (&quot;Pour demain : 2 devoirs, 1 contrôle&quot;).</extracomment>
        <translation>For tomorrow: %1</translation>
    </message>
    <message>
        <location filename="../agenda/calendar_file.cpp" line="+32"/>
        <source>Ce fichier n&apos;est pas un calendrier (iCalendar, .ics).</source>
        <translation>This file isn&apos;t a calendar (iCalendar, .ics).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce calendrier est trop volumineux (plus de 20 Mo).</source>
        <translation>This calendar is too big (more than 20 MB).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ce calendrier contient trop d&apos;événements répétés (plus de 10 000).</source>
        <translation>This calendar has too many repeated events (more than 10,000).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ce fichier n&apos;a pas pu être lu.</source>
        <translation>This file couldn&apos;t be read.</translation>
    </message>
    <message>
        <location line="+742"/>
        <source>Contrôle de %1</source>
        <translation>%1 test</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Contrôle de %1 : %2</source>
        <translation>%1 test: %2</translation>
    </message>
</context>
<context>
    <name>plumaro::gradebook</name>
    <message>
        <location filename="../screens/gradebook/add_grade_window.cpp" line="-318"/>
        <source>Veuillez entrer une note valide.</source>
        <translation>Please enter a valid grade.</translation>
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
        <translation>Please enter a valid coefficient: a number above 0 and no more than 100.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>L&apos;intitulé ne peut pas contenir de caractères de contrôle.</source>
        <translation>The title can&apos;t contain control characters.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</source>
        <translation>Please enter a valid class average, or leave the box empty.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>L&apos;appréciation ne peut pas contenir de caractères de contrôle.</source>
        <translation>The comment can&apos;t contain control characters.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Aucune matière ne peut recevoir cette note. Ajoutez d&apos;abord une matière dans les paramètres du menu principal.</source>
        <translation>No subject can take this grade. First add a subject in the settings of the main menu.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>La note n&apos;a pas pu être enregistrée.</source>
        <translation>The grade couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cette note n&apos;est plus dans le carnet : elle n&apos;a pas pu être modifiée.</source>
        <translation>This grade is no longer in the gradebook: it couldn&apos;t be changed.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>La modification de la note n&apos;a pas pu être enregistrée.</source>
        <translation>The change to the grade couldn&apos;t be saved.</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Date (JJ/MM/AAAA):</source>
        <translation>Date (DD/MM/YYYY):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Note:</source>
        <translation>Grade:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="-35"/>
        <source>Sur:</source>
        <translation>Out of:</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="-15"/>
        <source>Matière:</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Aucune matière</source>
        <translation>No subject</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../screens/gradebook/goal_window.cpp" line="+16"/>
        <source>Coefficient:</source>
        <translation>Coefficient:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Intitulé:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+3"/>
        <location line="+3"/>
        <source>Facultatif</source>
        <translation>Optional</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Moyenne de la classe:</source>
        <translation>Class average:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appréciation:</source>
        <translation>Comment:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Simuler</source>
        <translation>Try out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/chart_module.cpp" line="+60"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="+451"/>
        <source>Notes</source>
        <translation>Grades</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Date illisible</source>
        <translation>Unreadable date</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Moyenne</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+20"/>
        <location filename="../screens/gradebook/export.cpp" line="-226"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+493"/>
        <source>Moyenne de la classe</source>
        <translation>Class average</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/export.cpp" line="-15"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="-348"/>
        <source>classe %1</source>
        <translation>class %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../screens/gradebook/grade_list.cpp" line="+2"/>
        <source>« %1 »</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+88"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="-12"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-391"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="-87"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+6"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+3"/>
        <source>Matière</source>
        <translation>Subject</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+86"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="-4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="-2"/>
        <source>Note</source>
        <translation>Grade</translation>
    </message>
    <message>
        <location line="-85"/>
        <location line="+86"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+1"/>
        <source>Sur</source>
        <translation>Out of</translation>
    </message>
    <message>
        <location line="-85"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+4"/>
        <source>Coefficient</source>
        <translation>Coefficient</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+85"/>
        <source>Sur 20</source>
        <translation>Out of 20</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+84"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+2"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+3"/>
        <source>Intitulé</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="-82"/>
        <location filename="../screens/gradebook/grade_import.cpp" line="+4"/>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+2"/>
        <source>Appréciation</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+31"/>
        <source>Carnet de notes de %1</source>
        <translation>%1&apos;s gradebook</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exporté le %1</source>
        <translation>Exported on %1</translation>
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
        <translation>not counted</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Votre moyenne générale est de : </source>
        <translation>Your overall average is: </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Moyenne des matières : </source>
        <translation>Average of the subjects: </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Aucune note pour calculer.</source>
        <translation>No grades to work out.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/goal_window.cpp" line="-122"/>
        <source>Toutes les matières</source>
        <translation>All subjects</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</source>
        <translation>Goal already reached: even with 0/%1, the average would be %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</source>
        <translation>Goal out of reach: even with %1/%1, the average would only be %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</source>
        <translation>You need at least %1 in the next grade: the average would then be %2.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Moyenne visée (sur 20):</source>
        <translation>Average wanted (out of 20):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Calculer</source>
        <translation>Work out</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Veuillez entrer une moyenne visée entre 0 et 20.</source>
        <translation>Please enter an average between 0 and 20.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Moyenne générale visée : %1. À la prochaine note, il faut au moins :</source>
        <translation>Target overall average: %1. On your next grade, you need at least:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>objectif déjà atteint</source>
        <translation>goal already reached</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hors de portée</source>
        <translation>out of reach</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/grade_import.cpp" line="+153"/>
        <source>importée</source>
        <translation>imported</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>déjà dans le carnet</source>
        <translation>already in the gradebook</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>note illisible</source>
        <translation>unreadable grade</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>barème illisible</source>
        <translation>unreadable &quot;out of&quot;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>coefficient ou moyenne de la classe illisible</source>
        <translation>unreadable coefficient or class average</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>sans matière</source>
        <translation>no subject</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/grade_list.cpp" line="-10"/>
        <source>%1 | Note: %2/%3</source>
        <extracomment>A grade&apos;s row: its date, its value and what it is out of (&quot;05/03/2026 | Note: 15.0/20&quot;).</extracomment>
        <translation>%1 | Grade: %2/%3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> | Coef. %1</source>
        <translation> | Coef. %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Moyenne : </source>
        <translation>Average: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> (avec simulation)</source>
        <translation> (with tried-out grades)</translation>
    </message>
    <message>
        <location line="+178"/>
        <source> | simulation</source>
        <translation> | tried out</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Appuyez sur Suppr pour retirer cette note simulée.</source>
        <translation>Press Delete to take away this tried-out grade.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</source>
        <translation>Press Enter to edit this grade, Delete to delete it.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Retirer la note simulée du %1 (%2)</source>
        <translation>Take away the tried-out grade of %1 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supprimer la note du %1 (%2)</source>
        <translation>Delete the grade of %1 (%2)</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Retirer</source>
        <translation>Take away</translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="-222"/>
        <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
        <translation>
            <numerusform>Including %n tried-out grade, which isn&apos;t saved.</numerusform>
            <numerusform>Including %n tried-out grades, which aren&apos;t saved.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n notes ne sont pas comptées : leur barème (« Sur ») n&apos;est pas un nombre positif.</source>
        <translation>
            <numerusform>%n grade doesn&apos;t count: its &quot;Out of&quot; isn&apos;t a positive number.</numerusform>
            <numerusform>%n grades don&apos;t count: their &quot;Out of&quot; isn&apos;t a positive number.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n&apos;est pas un nombre utilisable.</source>
        <translation>
            <numerusform>%n grade doesn&apos;t count: its value or coefficient isn&apos;t a usable number.</numerusform>
            <numerusform>%n grades don&apos;t count: their value or coefficient isn&apos;t a usable number.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+2"/>
        <source>Classe</source>
        <translation>Class</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>vide</source>
        <translation>empty</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Aucune note ne sera importée.</source>
        <translation>No grades will be imported.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n notes seront importées.</source>
        <translation>
            <numerusform>%n grade will be imported.</numerusform>
            <numerusform>%n grades will be imported.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n notes déjà dans le carnet sont laissées de côté.</source>
        <translation>
            <numerusform>%n grade already in the gradebook is left out.</numerusform>
            <numerusform>%n grades already in the gradebook are left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n lignes sont ignorées (voir « État »).</source>
        <translation>
            <numerusform>%n row is skipped (see &quot;Status&quot;).</numerusform>
            <numerusform>%n rows are skipped (see &quot;Status&quot;).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n lignes au-delà des 100000 premières n&apos;ont pas été lues.</source>
        <translation>
            <numerusform>%n row after the first 100000 hasn&apos;t been read.</numerusform>
            <numerusform>%n rows after the first 100000 haven&apos;t been read.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Des champs trop longs ont été coupés.</source>
        <translation>Some fields that were too long have been cut.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>(aucune colonne)</source>
        <translation>(no column)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Colonne %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Aperçu des notes à importer</source>
        <translation>Preview of the grades to import</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Importer</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Matière « %1 » :</source>
        <translation>Subject &quot;%1&quot;:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Garder ce nom (sans tuile)</source>
        <translation>Keep this name (no tile)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ne pas importer</source>
        <translation>Don&apos;t import</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Les notes n&apos;ont pas pu être importées.</source>
        <translation>The grades couldn&apos;t be imported.</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%n notes importées.</source>
        <translation>
            <numerusform>%n grade imported.</numerusform>
            <numerusform>%n grades imported.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>L&apos;import n&apos;a pas pu être annulé.</source>
        <translation>The import couldn&apos;t be undone.</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/progress_chart.cpp" line="-92"/>
        <source> (date illisible)</source>
        <translation> (unreadable date)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>%1 : aucune note</source>
        <translation>%1: no grades</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%1 : %n notes</source>
        <extracomment>A subject&apos;s name, then how many grades it has (&quot;Maths : 8 notes&quot;).</extracomment>
        <translation>
            <numerusform>%1: %n grade</numerusform>
            <numerusform>%1: %n grades</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source> le %1</source>
        <translation> on %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> du %1 au %2</source>
        <translation> from %1 to %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, moyenne %1/20</source>
        <translation>, average %1/20</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>, dernière note %1/%2</source>
        <translation>, last grade %1/%2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Aucune note</source>
        <translation>No grades</translation>
    </message>
    <message>
        <location filename="../screens/gradebook/report_card.cpp" line="+120"/>
        <source>Semestre </source>
        <translation>Semester </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trimestre </source>
        <translation>Term </translation>
    </message>
    <message>
        <location line="+165"/>
        <source>%1/20</source>
        <translation>%1/20</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>aucune matière comptée</source>
        <translation>no subject counted</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne générale : %1</source>
        <translation>Overall average: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne générale (%1) : %2</source>
        <translation>Overall average (%1): %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne des matières, chacune comptée selon son coefficient.</source>
        <translation>Average of the subjects, each counted by its coefficient.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Moyenne de toutes les notes : %1/20</source>
        <translation>Average of all grades: %1/20</translation>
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
        <translation>, not counted</translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/terms_window.cpp" line="+7"/>
        <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l&apos;année ».</source>
        <translation>
            <numerusform>%n grade whose date can&apos;t be read only counts in &quot;Whole year&quot;.</numerusform>
            <numerusform>%n grades whose date can&apos;t be read only count in &quot;Whole year&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Année en cours</source>
        <translation>Current year</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (archivée)</source>
        <translation> (archived)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Année scolaire affichée</source>
        <translation>School year shown</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Année archivée : ses notes se consultent mais ne se modifient pas.</source>
        <translation>Archived year: you can look at its grades but not change them.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>1 devoir ou contrôle de l&apos;agenda est gardé avec cette année, dans « %1 ».</source>
        <translation>1 homework or test from the planner is kept with this year, in “%1”.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 devoirs et contrôles de l&apos;agenda sont gardés avec cette année, dans « %2 ».</source>
        <translation>%1 homework items and tests from the planner are kept with this year, in “%2”.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+50"/>
        <source>Toute l&apos;année</source>
        <translation>Whole year</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Période affichée</source>
        <translation>Term shown</translation>
    </message>
</context>
<context>
    <name>plumaro::workspace::ArchiveProgress</name>
    <message>
        <location filename="../screens/workspace/archive_progress.h" line="+65"/>
        <source>Progression : %1</source>
        <translation>Progress: %1</translation>
    </message>
</context>
</TS>
