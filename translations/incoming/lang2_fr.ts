<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
    <context>
        <name>plumaro::Plumaro</name>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="+332" />
            <source>Ajouter une note</source>
            <translation>Ajouter une note</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Modifier la note</source>
            <translation>Modifier la note</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+167" />
            <source>Simuler une note</source>
            <translation>Simuler une note</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/export.cpp" line="+262" />
            <location line="+72" />
            <source>Info</source>
            <translation>Info</translation>
        </message>
        <message>
            <location line="-72" />
            <source>Aucune note à exporter.</source>
            <translation>Aucune note à exporter.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Carnet de notes - %1</source>
            <translation>Carnet de notes - %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter les notes</source>
            <translation>Exporter les notes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Tableur CSV (*.csv)</source>
            <translation>Tableur CSV (*.csv)</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Rapport PDF (*.pdf)</source>
            <translation>Rapport PDF (*.pdf)</translation>
        </message>
        <message>
            <location line="+5" />
            <location line="+25" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+387" />
            <location line="+5" />
            <location line="+11" />
            <location line="+7" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="+373" />
            <location line="+8" />
            <location line="+111" />
            <location filename="../../screens/agenda/homework_window.cpp" line="+175" />
            <location line="+5" />
            <location line="+6" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+136" />
            <location line="+6" />
            <location line="+6" />
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <location line="-24" />
            <source>Choisissez un nom de fichier qui se termine par .csv ou .pdf.</source>
            <translation>Choisissez un nom de fichier qui se termine par .csv ou .pdf.</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d'une de vos matières.</source>
            <translation>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d'une de vos matières.</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Remplacer</source>
            <translation>Remplacer</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L'ancien fichier ne pourra pas être récupéré.</source>
            <translation>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L'ancien fichier ne pourra pas être récupéré.</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Les notes n'ont pas pu être exportées.</source>
            <translation>Les notes n'ont pas pu être exportées.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Les notes ont été exportées dans « %1 ».</source>
            <translation>Les notes ont été exportées dans « %1 ».</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="+151" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+3" />
            <source>Objectif</source>
            <translation>Objectif</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-7" />
            <source>+ Ajouter une note</source>
            <translation>+ Ajouter une note</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Calculer ma moyenne</source>
            <translation>Calculer ma moyenne</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+226" />
            <source>Graphique</source>
            <translation>Graphique</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter</source>
            <translation>Exporter</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="-221" />
            <source>Périodes</source>
            <translation>Périodes</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-43" />
            <source>Importer des notes</source>
            <translation>Importer des notes</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+75" />
            <source>Coller des notes</source>
            <translation>Coller des notes</translation>
        </message>
        <message>
            <location line="+16" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-5" />
            <source>Carnet de Notes</source>
            <translation>Carnet de Notes</translation>
        </message>
        <message>
            <location line="+35" />
            <source>Année archivée</source>
            <translation>Année archivée</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Les notes d'une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</source>
            <translation>Les notes d'une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</translation>
        </message>
        <message>
            <location line="+23" />
            <source>La note n'a pas pu être supprimée.</source>
            <translation>La note n'a pas pu être supprimée.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Note supprimée.</source>
            <translation>Note supprimée.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>La note supprimée n'a pas pu être remise.</source>
            <translation>La note supprimée n'a pas pu être remise.</translation>
        </message>
        <message>
            <location line="+24" />
            <location line="+6" />
            <source>Moyenne</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <location line="-6" />
            <source>Aucune note pour calculer.</source>
            <translation>Aucune note pour calculer.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune note pour calculer.
</source>
            <translation>Aucune note pour calculer.
</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Votre moyenne générale est de : </source>
            <translation>Votre moyenne générale est de : </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Toutes les notes comptent ensemble.</source>
            <translation>Toutes les notes comptent ensemble.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Moyenne des matières : </source>
            <translation>Moyenne des matières : </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Chaque matière compte pour une.</source>
            <translation>Chaque matière compte pour une.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Moyenne Générale</source>
            <translation>Moyenne Générale</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-54" />
            <location line="+16" />
            <source>Le fichier « %1 » ne peut pas être lu.</source>
            <translation>Le fichier « %1 » ne peut pas être lu.</translation>
        </message>
        <message>
            <location line="-11" />
            <source>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</source>
            <translation>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d'en-tête puis une ligne par note.</source>
            <translation>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d'en-tête puis une ligne par note.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>tabulation</source>
            <translation>tabulation</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« , »</source>
            <translation>« , »</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« ; »</source>
            <translation>« ; »</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Fichier « %1 » : séparateur %2, encodage %3.</source>
            <translation>Fichier « %1 » : séparateur %2, encodage %3.</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l'établissement (avec sa ligne d'en-tête), puis réessayez.</source>
            <translation>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l'établissement (avec sa ligne d'en-tête), puis réessayez.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Tableau collé.</source>
            <translation>Tableau collé.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+14" />
            <source>Toutes les matières</source>
            <translation>Toutes les matières</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Matière du graphique</source>
            <translation>Matière du graphique</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Graphique des notes</source>
            <translation>Graphique des notes</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/terms_window.cpp" line="+6" />
            <source>Découpage de l'année :</source>
            <translation>Découpage de l'année :</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun</source>
            <translation>Aucun</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Trimestres</source>
            <translation>Trimestres</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Semestres</source>
            <translation>Semestres</translation>
        </message>
        <message>
            <location line="+13" />
            <source>du</source>
            <translation>du</translation>
        </message>
        <message>
            <location line="+5" />
            <source>au</source>
            <translation>au</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Début de %1</source>
            <translation>Début de %1</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fin de %1</source>
            <translation>Fin de %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Dates au format JJ/MM/AAAA, proposées d'après le calendrier scolaire habituel.</source>
            <translation>Dates au format JJ/MM/AAAA, proposées d'après le calendrier scolaire habituel.</translation>
        </message>
        <message>
            <location line="+8" />
            <location filename="../../screens/agenda/homework_window.cpp" line="-58" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-48" />
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</source>
            <translation>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>« %1 » doit commencer après la fin de « %2 ».</source>
            <translation>« %1 » doit commencer après la fin de « %2 ».</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Les périodes n'ont pas pu être enregistrées.</source>
            <translation>Les périodes n'ont pas pu être enregistrées.</translation>
        </message>
        <message>
            <location line="+13" />
            <location line="+23" />
            <location line="+8" />
            <source>Nouvelle année scolaire</source>
            <translation>Nouvelle année scolaire</translation>
        </message>
        <message>
            <location line="-7" />
            <source>Le carnet est vide : il n'y a pas de notes à garder.</source>
            <translation>Le carnet est vide : il n'y a pas de notes à garder.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Commencer l'année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</source>
            <translation>Commencer l'année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>L'année %1 n'a pas pu être gardée : rien n'a changé.</source>
            <translation>L'année %1 n'a pas pu être gardée : rien n'a changé.</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le carnet n'a pas pu être vidé pour l'année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</source>
            <translation>Le carnet n'a pas pu être vidé pour l'année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Les périodes de l'année %1 n'ont pas pu être enregistrées.</source>
            <translation>Les périodes de l'année %1 n'ont pas pu être enregistrées.</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Le coefficient d'une matière est un nombre de 0 à 20 (0 : la matière n'est pas comptée dans la moyenne générale).</source>
            <translation>Le coefficient d'une matière est un nombre de 0 à 20 (0 : la matière n'est pas comptée dans la moyenne générale).</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le coefficient de la matière « %1 » n'a pas pu être enregistré.</source>
            <translation>Le coefficient de la matière « %1 » n'a pas pu être enregistré.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="+457" />
            <source>+ Ajouter un devoir</source>
            <translation>+ Ajouter un devoir</translation>
        </message>
        <message>
            <location line="+2" />
            <source>+ Ajouter un cours</source>
            <translation>+ Ajouter un cours</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Importer un calendrier</source>
            <translation>Importer un calendrier</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter le calendrier</source>
            <translation>Exporter le calendrier</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Rappel à :</source>
            <translation>Rappel à :</translation>
        </message>
        <message>
            <location line="+28" />
            <source>L'heure du rappel n'a pas pu être enregistrée.</source>
            <translation>L'heure du rappel n'a pas pu être enregistrée.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Agenda</source>
            <translation>Agenda</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Pages de l'agenda</source>
            <translation>Pages de l'agenda</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoirs</source>
            <translation>Devoirs</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Emploi du temps</source>
            <translation>Emploi du temps</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Contrôles</source>
            <translation>Contrôles</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/homework_window.cpp" line="-72" />
            <source>Modifier le devoir</source>
            <translation>Modifier le devoir</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un devoir</source>
            <translation>Ajouter un devoir</translation>
        </message>
        <message>
            <location line="+11" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-22" />
            <source>Aucune matière</source>
            <translation>Aucune matière</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+9" />
            <source>Matière:</source>
            <translation>Matière:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>dddd d MMMM yyyy</source>
            <extracomment>The due date field's form (QDate's format: "jeudi 8 janvier 2026"), names in the language chosen.</extracomment>
            <translation>dddd d MMMM yyyy</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Pour le:</source>
            <translation>Pour le:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>À faire:</source>
            <translation>À faire:</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Type:</source>
            <translation>Type:</translation>
        </message>
        <message>
            <location line="+44" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+22" />
            <source>Supprimer</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>Le devoir n'a pas pu être supprimé.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Devoir supprimé.</source>
            <translation>Devoir supprimé.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>Le devoir n'a pas pu être remis.</translation>
        </message>
        <message>
            <location line="+14" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+27" />
            <source>Veuillez choisir une matière.</source>
            <translation>Veuillez choisir une matière.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Veuillez écrire ce qu'il y a à faire.</source>
            <translation>Veuillez écrire ce qu'il y a à faire.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>Le devoir n'a pas pu être enregistré.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/lesson_window.cpp" line="-82" />
            <source>Modifier le cours</source>
            <translation>Modifier le cours</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un cours</source>
            <translation>Ajouter un cours</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Lundi</source>
            <translation>Lundi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Mardi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mercredi</source>
            <translation>Mercredi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Jeudi</source>
            <translation>Jeudi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Vendredi</source>
            <translation>Vendredi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Samedi</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Dimanche</source>
            <translation>Dimanche</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Jour:</source>
            <translation>Jour:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Début:</source>
            <translation>Début:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Fin:</source>
            <translation>Fin:</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Facultatif</source>
            <translation>Facultatif</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Salle:</source>
            <translation>Salle:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Toutes</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Semaines:</source>
            <translation>Semaines:</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Le cours n'a pas pu être supprimé.</source>
            <translation>Le cours n'a pas pu être supprimé.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Cours supprimé.</source>
            <translation>Cours supprimé.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Le cours n'a pas pu être remis.</source>
            <translation>Le cours n'a pas pu être remis.</translation>
        </message>
        <message>
            <location line="+19" />
            <source>L'heure de fin doit être après l'heure de début.</source>
            <translation>L'heure de fin doit être après l'heure de début.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Le cours n'a pas pu être enregistré.</source>
            <translation>Le cours n'a pas pu être enregistré.</translation>
        </message>
    </context>
    <context>
        <name>plumaro::agenda</name>
        <message>
            <location filename="../../screens/agenda/calendar_files.cpp" line="+88" />
            <source>La nouvelle matière n'a pas pu être enregistrée.</source>
            <translation>La nouvelle matière n'a pas pu être enregistrée.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Importer un calendrier</source>
            <translation>Importer un calendrier</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Seront ajoutés à l'agenda (décochez ce que vous ne voulez pas) :</source>
            <translation>Seront ajoutés à l'agenda (décochez ce que vous ne voulez pas) :</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Déjà dans l'agenda, non ajoutés : %1</source>
            <translation>Déjà dans l'agenda, non ajoutés : %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Quoi</source>
            <translation>Quoi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Dans le fichier</source>
            <translation>Dans le fichier</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Quand</source>
            <translation>Quand</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Matière</source>
            <translation>Matière</translation>
        </message>
        <message>
            <location line="+23" />
            <source>à choisir</source>
            <translation>à choisir</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, semaine A</source>
            <translation>, semaine A</translation>
        </message>
        <message>
            <location line="+1" />
            <source>, semaine B</source>
            <translation>, semaine B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cours</source>
            <translation>Cours</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Matière des lignes sélectionnées :</source>
            <translation>Matière des lignes sélectionnées :</translation>
        </message>
        <message>
            <location line="+17" />
            <source>+ Nouvelle matière « %1 »</source>
            <translation>+ Nouvelle matière « %1 »</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Choisir une matière</source>
            <translation>Choisir une matière</translation>
        </message>
        <message>
            <location line="+13" />
            <source> (nouvelle)</source>
            <translation> (nouvelle)</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Annuler</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ajouter</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Veuillez choisir une matière pour chaque ligne cochée.</source>
            <translation>Veuillez choisir une matière pour chaque ligne cochée.</translation>
        </message>
        <message>
            <location line="+24" />
            <source>Le calendrier n'a pas pu être importé.</source>
            <translation>Le calendrier n'a pas pu être importé.</translation>
        </message>
        <message>
            <location line="+7" />
            <location line="+27" />
            <location line="+27" />
            <source>Info</source>
            <translation>Info</translation>
        </message>
        <message numerus="yes">
            <location line="-51" />
            <source>%n éléments ont été ajoutés à l'agenda.</source>
            <translation>
                <numerusform>%n élément a été ajouté à l'agenda.</numerusform>
                <numerusform>%n éléments ont été ajoutés à l'agenda.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+25" />
            <source>Ce calendrier n'apporte rien de nouveau à l'agenda.</source>
            <translation>Ce calendrier n'apporte rien de nouveau à l'agenda.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Exporter le calendrier</source>
            <translation>Exporter le calendrier</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Calendrier iCalendar (*.ics)</source>
            <translation>Calendrier iCalendar (*.ics)</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le calendrier n'a pas pu être exporté.</source>
            <translation>Le calendrier n'a pas pu être exporté.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le calendrier a été exporté.</source>
            <translation>Le calendrier a été exporté.</translation>
        </message>
        <message>
            <location filename="../../agenda/agenda_days.cpp" line="+18" />
            <source>lundi</source>
            <translation>lundi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>mardi</source>
            <translation>mardi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mercredi</source>
            <translation>mercredi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>jeudi</source>
            <translation>jeudi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>vendredi</source>
            <translation>vendredi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>samedi</source>
            <translation>samedi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>dimanche</source>
            <translation>dimanche</translation>
        </message>
        <message>
            <location line="+2" />
            <source>janvier</source>
            <translation>janvier</translation>
        </message>
        <message>
            <location line="+0" />
            <source>février</source>
            <translation>février</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mars</source>
            <translation>mars</translation>
        </message>
        <message>
            <location line="+0" />
            <source>avril</source>
            <translation>avril</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mai</source>
            <translation>mai</translation>
        </message>
        <message>
            <location line="+0" />
            <source>juin</source>
            <translation>juin</translation>
        </message>
        <message>
            <location line="+1" />
            <source>juillet</source>
            <translation>juillet</translation>
        </message>
        <message>
            <location line="+0" />
            <source>août</source>
            <translation>août</translation>
        </message>
        <message>
            <location line="+1" />
            <source>septembre</source>
            <translation>septembre</translation>
        </message>
        <message>
            <location line="+0" />
            <source>octobre</source>
            <translation>octobre</translation>
        </message>
        <message>
            <location line="+1" />
            <source>novembre</source>
            <translation>novembre</translation>
        </message>
        <message>
            <location line="+0" />
            <source>décembre</source>
            <translation>décembre</translation>
        </message>
        <message>
            <location line="+56" />
            <source>En retard</source>
            <translation>En retard</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Aujourd'hui</source>
            <translation>Aujourd'hui</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Demain</source>
            <translation>Demain</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cette semaine</source>
            <translation>Cette semaine</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Plus tard</source>
            <translation>Plus tard</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Faits</source>
            <translation>Faits</translation>
        </message>
        <message>
            <location line="+51" />
            <source>1er</source>
            <translation>1er</translation>
        </message>
        <message>
            <location line="+5" />
            <source>%1 %2 %3</source>
            <extracomment>A date: the weekday, the day of the month and the month ("jeudi 8 janvier").</extracomment>
            <translation>%1 %2 %3</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 %2 %3 %4</source>
            <extracomment>A date: the weekday, the day of the month, the month and the year ("jeudi 7 janvier 2027").</extracomment>
            <translation>%1 %2 %3 %4</translation>
        </message>
        <message numerus="yes">
            <location line="+26" />
            <source>%n devoirs pour aujourd'hui</source>
            <translation>
                <numerusform>%n devoir pour aujourd'hui</numerusform>
                <numerusform>%n devoirs pour aujourd'hui</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour demain</source>
            <translation>
                <numerusform>%n devoir pour demain</numerusform>
                <numerusform>%n devoirs pour demain</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour %1</source>
            <extracomment>%1 is the weekday ("2 devoirs pour jeudi").</extracomment>
            <translation>
                <numerusform>%n devoir pour %1</numerusform>
                <numerusform>%n devoirs pour %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+6" />
            <source>%n contrôles aujourd'hui</source>
            <translation>
                <numerusform>%n contrôle aujourd'hui</numerusform>
                <numerusform>%n contrôles aujourd'hui</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n contrôles demain</source>
            <translation>
                <numerusform>%n contrôle demain</numerusform>
                <numerusform>%n contrôles demain</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles %1</source>
            <extracomment>%1 is the weekday ("1 contrôle jeudi").</extracomment>
            <translation>
                <numerusform>%n contrôle %1</numerusform>
                <numerusform>%n contrôles %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+33" />
            <source>%n devoirs</source>
            <translation>
                <numerusform>%n devoir</numerusform>
                <numerusform>%n devoirs</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles</source>
            <translation>
                <numerusform>%n contrôle</numerusform>
                <numerusform>%n contrôles</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Pour demain : %1</source>
            <extracomment>A reminder: what is due tomorrow ("Pour demain : 2 devoirs, 1 contrôle").</extracomment>
            <translation>Pour demain : %1</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="-425" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>Le devoir n'a pas pu être supprimé.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Contrôle supprimé.</source>
            <translation>Contrôle supprimé.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoir supprimé.</source>
            <translation>Devoir supprimé.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>Le devoir n'a pas pu être remis.</translation>
        </message>
        <message>
            <location line="+50" />
            <location filename="../../agenda/agenda_days.cpp" line="-16" />
            <source>%1 : %2</source>
            <extracomment>A reminder's line: the subject, then what is to do ("Maths : exercices 3 et 4").</extracomment>
            <translation>%1 : %2</translation>
        </message>
        <message>
            <location line="+4" />
            <location line="+49" />
            <location filename="../../screens/agenda/calendar_files.cpp" line="-165" />
            <source>pour %1</source>
            <translation>pour %1</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Aucun devoir pour l'instant.</source>
            <translation>Aucun devoir pour l'instant.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Devoirs</source>
            <translation>Devoirs</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</source>
            <translation>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</translation>
        </message>
        <message>
            <location line="+40" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>Le devoir n'a pas pu être enregistré.</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Semaine B</source>
            <translation>Semaine B</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Semaine A</source>
            <translation>Semaine A</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Semaine précédente</source>
            <translation>Semaine précédente</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Semaine suivante</source>
            <translation>Semaine suivante</translation>
        </message>
        <message>
            <location line="+2" />
            <source>%1 · semaine du %2</source>
            <translation>%1 · semaine du %2</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Cette semaine est une semaine B</source>
            <translation>Cette semaine est une semaine B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cette semaine est une semaine A</source>
            <translation>Cette semaine est une semaine A</translation>
        </message>
        <message>
            <location line="+48" />
            <source>La semaine n'a pas pu être enregistrée.</source>
            <translation>La semaine n'a pas pu être enregistrée.</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Aucun contrôle passé.</source>
            <translation>Aucun contrôle passé.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun contrôle à venir.</source>
            <translation>Aucun contrôle à venir.</translation>
        </message>
        <message>
            <location line="+27" />
            <source>Ajouter la note</source>
            <translation>Ajouter la note</translation>
        </message>
        <message>
            <location line="+5" />
            <location filename="../../agenda/agenda.cpp" line="+105" />
            <source>Contrôle</source>
            <translation>Contrôle</translation>
        </message>
        <message>
            <location line="+11" />
            <source>À venir</source>
            <translation>À venir</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Passés</source>
            <translation>Passés</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_session.cpp" line="+40" />
            <location line="+7" />
            <location filename="../../screens/agenda/calendar_files.cpp" line="+78" />
            <location line="+51" />
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <location line="-6" />
            <source>Le fichier de l'agenda était illisible ; il a été mis de côté sous le nom « %1 ». L'agenda repart vide.</source>
            <translation>Le fichier de l'agenda était illisible ; il a été mis de côté sous le nom « %1 ». L'agenda repart vide.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le fichier de l'agenda n'a pas pu être lu (%1). L'agenda est affiché vide et ne peut pas être modifié.</source>
            <translation>Le fichier de l'agenda n'a pas pu être lu (%1). L'agenda est affiché vide et ne peut pas être modifié.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/week_grid.cpp" line="+24" />
            <source>Lundi</source>
            <translation>Lundi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Mardi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Mercredi</source>
            <translation>Mercredi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Jeudi</source>
            <translation>Jeudi</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Vendredi</source>
            <translation>Vendredi</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Samedi</translation>
        </message>
        <message>
            <location line="+71" />
            <source>%1, %2 à %3</source>
            <translation>%1, %2 à %3</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, salle </source>
            <translation>, salle </translation>
        </message>
        <message>
            <location filename="../../agenda/agenda.cpp" line="-2" />
            <source>Devoir</source>
            <translation>Devoir</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Exposé</source>
            <translation>Exposé</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Autre</source>
            <translation>Autre</translation>
        </message>
        <message>
            <location filename="../../agenda/calendar_file.cpp" line="+32" />
            <source>Ce fichier n'est pas un calendrier (iCalendar, .ics).</source>
            <translation>Ce fichier n'est pas un calendrier (iCalendar, .ics).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier est trop volumineux (plus de 20 Mo).</source>
            <translation>Ce calendrier est trop volumineux (plus de 20 Mo).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier contient trop d'événements répétés (plus de 10 000).</source>
            <translation>Ce calendrier contient trop d'événements répétés (plus de 10 000).</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ce fichier n'a pas pu être lu.</source>
            <translation>Ce fichier n'a pas pu être lu.</translation>
        </message>
        <message>
            <location line="+742" />
            <source>Contrôle de %1</source>
            <translation>Contrôle de %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Contrôle de %1 : %2</source>
            <translation>Contrôle de %1 : %2</translation>
        </message>
    </context>
    <context>
        <name>plumaro::gradebook</name>
        <message numerus="yes">
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-211" />
            <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
            <translation>
                <numerusform>Y compris 1 note simulée, qui n'est pas enregistrée.</numerusform>
                <numerusform>Y compris %n notes simulées, qui ne sont pas enregistrées.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+10" />
            <source>%n notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif.</source>
            <translation>
                <numerusform>1 note n'est pas comptée : son barème (« Sur ») n'est pas un nombre positif.</numerusform>
                <numerusform>%n notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+8" />
            <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n'est pas un nombre utilisable.</source>
            <translation>
                <numerusform>1 note n'est pas comptée : sa valeur ou son coefficient n'est pas un nombre utilisable.</numerusform>
                <numerusform>%n notes ne sont pas comptées : leur valeur ou leur coefficient n'est pas un nombre utilisable.</numerusform>
            </translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-381" />
            <source>Classe</source>
            <translation>Classe</translation>
        </message>
        <message>
            <location line="+2" />
            <source>État</source>
            <translation>État</translation>
        </message>
        <message>
            <location line="+8" />
            <source>vide</source>
            <translation>vide</translation>
        </message>
        <message>
            <location line="+56" />
            <source>Aucune note ne sera importée.</source>
            <translation>Aucune note ne sera importée.</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n notes seront importées.</source>
            <translation>
                <numerusform>1 note sera importée.</numerusform>
                <numerusform>%n notes seront importées.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n notes déjà dans le carnet sont laissées de côté.</source>
            <translation>
                <numerusform>1 note déjà dans le carnet est laissée de côté.</numerusform>
                <numerusform>%n notes déjà dans le carnet sont laissées de côté.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n lignes sont ignorées (voir « État »).</source>
            <translation>
                <numerusform>1 ligne est ignorée (voir « État »).</numerusform>
                <numerusform>%n lignes sont ignorées (voir « État »).</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n lignes au-delà des 100000 premières n'ont pas été lues.</source>
            <translation>
                <numerusform>1 ligne au-delà des 100000 premières n'a pas été lue.</numerusform>
                <numerusform>%n lignes au-delà des 100000 premières n'ont pas été lues.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+3" />
            <source>Des champs trop longs ont été coupés.</source>
            <translation>Des champs trop longs ont été coupés.</translation>
        </message>
        <message>
            <location line="+37" />
            <source>(aucune colonne)</source>
            <translation>(aucune colonne)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Colonne %1</source>
            <translation>Colonne %1</translation>
        </message>
        <message>
            <location line="+22" />
            <source>Aperçu des notes à importer</source>
            <translation>Aperçu des notes à importer</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Importer</source>
            <translation>Importer</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Matière « %1 » :</source>
            <translation>Matière « %1 » :</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Garder ce nom (sans tuile)</source>
            <translation>Garder ce nom (sans tuile)</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Ne pas importer</source>
            <translation>Ne pas importer</translation>
        </message>
        <message>
            <location line="+66" />
            <source>Les notes n'ont pas pu être importées.</source>
            <translation>Les notes n'ont pas pu être importées.</translation>
        </message>
        <message numerus="yes">
            <location line="+11" />
            <source>%n notes importées.</source>
            <translation>
                <numerusform>1 note importée.</numerusform>
                <numerusform>%n notes importées.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+14" />
            <source>L'import n'a pas pu être annulé.</source>
            <translation>L'import n'a pas pu être annulé.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-92" />
            <source> (date illisible)</source>
            <translation> (date illisible)</translation>
        </message>
        <message>
            <location line="+22" />
            <source>%1 : aucune note</source>
            <translation>%1 : aucune note</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%1 : %n notes</source>
            <extracomment>A subject's name, then how many grades it has ("Maths : 8 notes").</extracomment>
            <translation>
                <numerusform>%1 : 1 note</numerusform>
                <numerusform>%1 : %n notes</numerusform>
            </translation>
        </message>
        <message>
            <location line="+8" />
            <source> le %1</source>
            <translation> le %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source> du %1 au %2</source>
            <translation> du %1 au %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, moyenne %1/20</source>
            <translation>, moyenne %1/20</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, dernière note %1/%2</source>
            <translation>, dernière note %1/%2</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Aucune note</source>
            <translation>Aucune note</translation>
        </message>
        <message numerus="yes">
            <location filename="../../screens/gradebook/terms_window.cpp" line="-389" />
            <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l'année ».</source>
            <translation>
                <numerusform>1 note dont la date ne peut pas être lue n'est comptée que dans « Toute l'année ».</numerusform>
                <numerusform>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l'année ».</numerusform>
            </translation>
        </message>
        <message>
            <location line="+20" />
            <source>Année en cours</source>
            <translation>Année en cours</translation>
        </message>
        <message>
            <location line="+3" />
            <source> (archivée)</source>
            <translation> (archivée)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Année scolaire affichée</source>
            <translation>Année scolaire affichée</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Année archivée : ses notes se consultent mais ne se modifient pas.</source>
            <translation>Année archivée : ses notes se consultent mais ne se modifient pas.</translation>
        </message>
        <message>
            <location line="+11" />
            <location line="+50" />
            <source>Toute l'année</source>
            <translation>Toute l'année</translation>
        </message>
        <message>
            <location line="-44" />
            <source>Période affichée</source>
            <translation>Période affichée</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="-313" />
            <source>Veuillez entrer une note valide.</source>
            <translation>Veuillez entrer une note valide.</translation>
        </message>
        <message>
            <location line="+50" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-43" />
            <location line="+6" />
            <source>Erreur</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <location line="+11" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="+1" />
            <source>Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus égal à 100.</source>
            <translation>Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus égal à 100.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>L'intitulé ne peut pas contenir de caractères de contrôle.</source>
            <translation>L'intitulé ne peut pas contenir de caractères de contrôle.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</source>
            <translation>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>L'appréciation ne peut pas contenir de caractères de contrôle.</source>
            <translation>L'appréciation ne peut pas contenir de caractères de contrôle.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Aucune matière ne peut recevoir cette note. Ajoutez d'abord une matière dans les paramètres du menu principal.</source>
            <translation>Aucune matière ne peut recevoir cette note. Ajoutez d'abord une matière dans les paramètres du menu principal.</translation>
        </message>
        <message>
            <location line="+35" />
            <source>La note n'a pas pu être enregistrée.</source>
            <translation>La note n'a pas pu être enregistrée.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée.</source>
            <translation>Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>La modification de la note n'a pas pu être enregistrée.</source>
            <translation>La modification de la note n'a pas pu être enregistrée.</translation>
        </message>
        <message>
            <location line="+85" />
            <source>Date (JJ/MM/AAAA):</source>
            <translation>Date (JJ/MM/AAAA):</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Note:</source>
            <translation>Note:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-35" />
            <source>Sur:</source>
            <translation>Sur:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-15" />
            <source>Matière:</source>
            <translation>Matière:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune matière</source>
            <translation>Aucune matière</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="+16" />
            <source>Coefficient:</source>
            <translation>Coefficient:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Intitulé:</source>
            <translation>Intitulé:</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+3" />
            <location line="+3" />
            <source>Facultatif</source>
            <translation>Facultatif</translation>
        </message>
        <message>
            <location line="-5" />
            <source>Moyenne de la classe:</source>
            <translation>Moyenne de la classe:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appréciation:</source>
            <translation>Appréciation:</translation>
        </message>
        <message>
            <location line="+19" />
            <source>Simuler</source>
            <translation>Simuler</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Enregistrer</source>
            <translation>Enregistrer</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/chart_module.cpp" line="+60" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+446" />
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Date illisible</source>
            <translation>Date illisible</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Moyenne</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <location line="+20" />
            <location filename="../../screens/gradebook/export.cpp" line="-251" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+493" />
            <source>Moyenne de la classe</source>
            <translation>Moyenne de la classe</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/export.cpp" line="-15" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="-343" />
            <source>classe %1</source>
            <translation>classe %1</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+2" />
            <source>« %1 »</source>
            <translation>« %1 »</translation>
        </message>
        <message>
            <location line="+6" />
            <location line="+88" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-12" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-292" />
            <source>Date</source>
            <translation>Date</translation>
        </message>
        <message>
            <location line="-87" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+6" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Matière</source>
            <translation>Matière</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-2" />
            <source>Note</source>
            <translation>Note</translation>
        </message>
        <message>
            <location line="-85" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+1" />
            <source>Sur</source>
            <translation>Sur</translation>
        </message>
        <message>
            <location line="-85" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+4" />
            <source>Coefficient</source>
            <translation>Coefficient</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+85" />
            <source>Sur 20</source>
            <translation>Sur 20</translation>
        </message>
        <message>
            <location line="-84" />
            <location line="+84" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Intitulé</source>
            <translation>Intitulé</translation>
        </message>
        <message>
            <location line="-82" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+2" />
            <source>Appréciation</source>
            <translation>Appréciation</translation>
        </message>
        <message>
            <location line="+43" />
            <location line="+31" />
            <source>Carnet de notes de %1</source>
            <translation>Carnet de notes de %1</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Exporté le %1</source>
            <translation>Exporté le %1</translation>
        </message>
        <message>
            <location line="+6" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-3" />
            <source>Coef.</source>
            <translation>Coef.</translation>
        </message>
        <message>
            <location line="+46" />
            <source>non comptée</source>
            <translation>non comptée</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Votre moyenne générale est de : </source>
            <translation>Votre moyenne générale est de : </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Moyenne des matières : </source>
            <translation>Moyenne des matières : </translation>
        </message>
        <message>
            <location line="+5" />
            <source>Aucune note pour calculer.</source>
            <translation>Aucune note pour calculer.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="-51" />
            <source>Toutes les matières</source>
            <translation>Toutes les matières</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</source>
            <translation>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</source>
            <translation>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</source>
            <translation>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Moyenne visée (sur 20):</source>
            <translation>Moyenne visée (sur 20):</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Calculer</source>
            <translation>Calculer</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Veuillez entrer une moyenne visée entre 0 et 20.</source>
            <translation>Veuillez entrer une moyenne visée entre 0 et 20.</translation>
        </message>
        <message>
            <location line="+28" />
            <source>
(Sur la moyenne de toutes les notes : choisissez une matière pour viser sa moyenne.)</source>
            <translation>
(Sur la moyenne de toutes les notes : choisissez une matière pour viser sa moyenne.)</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_import.cpp" line="+153" />
            <source>importée</source>
            <translation>importée</translation>
        </message>
        <message>
            <location line="+2" />
            <source>déjà dans le carnet</source>
            <translation>déjà dans le carnet</translation>
        </message>
        <message>
            <location line="+2" />
            <source>note illisible</source>
            <translation>note illisible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>barème illisible</source>
            <translation>barème illisible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>coefficient ou moyenne de la classe illisible</source>
            <translation>coefficient ou moyenne de la classe illisible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>sans matière</source>
            <translation>sans matière</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_list.cpp" line="-10" />
            <source>%1 | Note: %2/%3</source>
            <extracomment>A grade's row: its date, its value and what it is out of ("05/03/2026 | Note: 15.0/20").</extracomment>
            <translation>%1 | Note: %2/%3</translation>
        </message>
        <message>
            <location line="+3" />
            <source> | Coef. %1</source>
            <translation> | Coef. %1</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Moyenne : </source>
            <translation>Moyenne : </translation>
        </message>
        <message>
            <location line="+1" />
            <source> (avec simulation)</source>
            <translation> (avec simulation)</translation>
        </message>
        <message>
            <location line="+178" />
            <source> | simulation</source>
            <translation> | simulation</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appuyez sur Suppr pour retirer cette note simulée.</source>
            <translation>Appuyez sur Suppr pour retirer cette note simulée.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</source>
            <translation>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</translation>
        </message>
        <message>
            <location line="+29" />
            <source>Retirer la note simulée du %1 (%2)</source>
            <translation>Retirer la note simulée du %1 (%2)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Supprimer la note du %1 (%2)</source>
            <translation>Supprimer la note du %1 (%2)</translation>
        </message>
        <message>
            <location line="+99" />
            <source>Retirer</source>
            <translation>Retirer</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/report_card.cpp" line="+115" />
            <source>Semestre </source>
            <translation>Semestre </translation>
        </message>
        <message>
            <location line="+1" />
            <source>Trimestre </source>
            <translation>Trimestre </translation>
        </message>
        <message>
            <location line="+145" />
            <source>%1/20</source>
            <translation>%1/20</translation>
        </message>
        <message>
            <location line="+2" />
            <source>aucune matière comptée</source>
            <translation>aucune matière comptée</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale : %1</source>
            <translation>Moyenne générale : %1</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale (%1) : %2</source>
            <translation>Moyenne générale (%1) : %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne des matières, chacune comptée selon son coefficient.</source>
            <translation>Moyenne des matières, chacune comptée selon son coefficient.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne de toutes les notes : %1/20</source>
            <translation>Moyenne de toutes les notes : %1/20</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="-72" />
            <source> (coef. %1)</source>
            <translation> (coef. %1)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 : %2/20</source>
            <extracomment>A subject on the report card: its name, then its average ("Maths : 14.50/20").</extracomment>
            <translation>%1 : %2/20</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, non comptée</source>
            <translation>, non comptée</translation>
        </message>
    </context>
</TS>
