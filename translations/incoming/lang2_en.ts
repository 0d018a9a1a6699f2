<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
    <context>
        <name>plumaro::Plumaro</name>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="+332" />
            <source>Ajouter une note</source>
            <translation>Add a grade</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Modifier la note</source>
            <translation>Edit the grade</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+167" />
            <source>Simuler une note</source>
            <translation>Try out a grade</translation>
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
            <translation>There are no grades to export.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Carnet de notes - %1</source>
            <translation>Gradebook - %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter les notes</source>
            <translation>Export the grades</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Tableur CSV (*.csv)</source>
            <translation>CSV spreadsheet (*.csv)</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Rapport PDF (*.pdf)</source>
            <translation>PDF report (*.pdf)</translation>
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
            <translation>Error</translation>
        </message>
        <message>
            <location line="-24" />
            <source>Choisissez un nom de fichier qui se termine par .csv ou .pdf.</source>
            <translation>Choose a file name that ends in .csv or .pdf.</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d'une de vos matières.</source>
            <translation>The grades can't be exported here: this folder is part of Plumaro's data. Choose another folder, or the folder of one of your subjects.</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Remplacer</source>
            <translation>Replace</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L'ancien fichier ne pourra pas être récupéré.</source>
            <translation>"%1" already exists and can't be moved to the bin.
Do you want to replace it for good? The old file can't be got back.</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Les notes n'ont pas pu être exportées.</source>
            <translation>The grades couldn't be exported.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Les notes ont été exportées dans « %1 ».</source>
            <translation>The grades have been exported to "%1".</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="+151" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+3" />
            <source>Objectif</source>
            <translation>Goal</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-7" />
            <source>+ Ajouter une note</source>
            <translation>+ Add a grade</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Calculer ma moyenne</source>
            <translation>Work out my average</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+226" />
            <source>Graphique</source>
            <translation>Chart</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter</source>
            <translation>Export</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="-221" />
            <source>Périodes</source>
            <translation>Terms</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-43" />
            <source>Importer des notes</source>
            <translation>Import grades</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+75" />
            <source>Coller des notes</source>
            <translation>Paste grades</translation>
        </message>
        <message>
            <location line="+16" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-5" />
            <source>Carnet de Notes</source>
            <translation>Gradebook</translation>
        </message>
        <message>
            <location line="+35" />
            <source>Année archivée</source>
            <translation>Archived year</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Les notes d'une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</source>
            <translation>The grades of an archived year can't be changed. Choose "Current year" to change your grades.</translation>
        </message>
        <message>
            <location line="+23" />
            <source>La note n'a pas pu être supprimée.</source>
            <translation>The grade couldn't be deleted.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Note supprimée.</source>
            <translation>Grade deleted.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>La note supprimée n'a pas pu être remise.</source>
            <translation>The deleted grade couldn't be put back.</translation>
        </message>
        <message>
            <location line="+24" />
            <location line="+6" />
            <source>Moyenne</source>
            <translation>Average</translation>
        </message>
        <message>
            <location line="-6" />
            <source>Aucune note pour calculer.</source>
            <translation>No grades to work out.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune note pour calculer.
</source>
            <translation>No grades to work out.
</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Votre moyenne générale est de : </source>
            <translation>Your overall average is: </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Toutes les notes comptent ensemble.</source>
            <translation>All grades count together.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Moyenne des matières : </source>
            <translation>Average of the subjects: </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Chaque matière compte pour une.</source>
            <translation>Each subject counts once.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Moyenne Générale</source>
            <translation>Overall Average</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-54" />
            <location line="+16" />
            <source>Le fichier « %1 » ne peut pas être lu.</source>
            <translation>The file "%1" can't be read.</translation>
        </message>
        <message>
            <location line="-11" />
            <source>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</source>
            <translation>The file "%1" is too big for a list of grades (more than 8 MB).</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d'en-tête puis une ligne par note.</source>
            <translation>The file "%1" has no table of grades: it needs a header row, then one row for each grade.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>tabulation</source>
            <translation>tab</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« , »</source>
            <translation>","</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« ; »</source>
            <translation>";"</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Fichier « %1 » : séparateur %2, encodage %3.</source>
            <translation>File "%1": separator %2, encoding %3.</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l'établissement (avec sa ligne d'en-tête), puis réessayez.</source>
            <translation>The clipboard has no table of grades. Copy the table of grades from your school's website (with its header row), then try again.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Tableau collé.</source>
            <translation>Pasted table.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+14" />
            <source>Toutes les matières</source>
            <translation>All subjects</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Matière du graphique</source>
            <translation>Subject of the chart</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Graphique des notes</source>
            <translation>Chart of the grades</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/terms_window.cpp" line="+6" />
            <source>Découpage de l'année :</source>
            <translation>Split the year into:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun</source>
            <translation>None</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Trimestres</source>
            <translation>Terms</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Semestres</source>
            <translation>Semesters</translation>
        </message>
        <message>
            <location line="+13" />
            <source>du</source>
            <translation>from</translation>
        </message>
        <message>
            <location line="+5" />
            <source>au</source>
            <translation>to</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Début de %1</source>
            <translation>Start of %1</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fin de %1</source>
            <translation>End of %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Dates au format JJ/MM/AAAA, proposées d'après le calendrier scolaire habituel.</source>
            <translation>Dates as DD/MM/YYYY, suggested from the usual school calendar.</translation>
        </message>
        <message>
            <location line="+8" />
            <location filename="../../screens/agenda/homework_window.cpp" line="-58" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-48" />
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</source>
            <translation>The dates of "%1" are not valid: write them as DD/MM/YYYY, with the end no earlier than the start.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>« %1 » doit commencer après la fin de « %2 ».</source>
            <translation>"%1" must start after the end of "%2".</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Les périodes n'ont pas pu être enregistrées.</source>
            <translation>The terms couldn't be saved.</translation>
        </message>
        <message>
            <location line="+13" />
            <location line="+23" />
            <location line="+8" />
            <source>Nouvelle année scolaire</source>
            <translation>New school year</translation>
        </message>
        <message>
            <location line="-7" />
            <source>Le carnet est vide : il n'y a pas de notes à garder.</source>
            <translation>The gradebook is empty: there are no grades to keep.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Commencer l'année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</source>
            <translation>Start the year %2?
The grades and terms of %1 are kept in "%3" and you can still look at them, without changing them, from the gradebook. The gradebook of %2 starts empty.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>L'année %1 n'a pas pu être gardée : rien n'a changé.</source>
            <translation>The year %1 couldn't be kept: nothing has changed.</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le carnet n'a pas pu être vidé pour l'année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</source>
            <translation>The gradebook couldn't be emptied for the year %1; the grades of %2 are also kept in "%3".</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Les périodes de l'année %1 n'ont pas pu être enregistrées.</source>
            <translation>The terms of the year %1 couldn't be saved.</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Le coefficient d'une matière est un nombre de 0 à 20 (0 : la matière n'est pas comptée dans la moyenne générale).</source>
            <translation>A subject's coefficient is a number from 0 to 20 (0: the subject doesn't count in the overall average).</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le coefficient de la matière « %1 » n'a pas pu être enregistré.</source>
            <translation>The coefficient of the subject "%1" couldn't be saved.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="+457" />
            <source>+ Ajouter un devoir</source>
            <translation>+ Add homework</translation>
        </message>
        <message>
            <location line="+2" />
            <source>+ Ajouter un cours</source>
            <translation>+ Add a lesson</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Importer un calendrier</source>
            <translation>Import a calendar</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter le calendrier</source>
            <translation>Export the calendar</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Rappel à :</source>
            <translation>Reminder at:</translation>
        </message>
        <message>
            <location line="+28" />
            <source>L'heure du rappel n'a pas pu être enregistrée.</source>
            <translation>The reminder time couldn't be saved.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Agenda</source>
            <translation>Planner</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Pages de l'agenda</source>
            <translation>Planner pages</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoirs</source>
            <translation>Homework</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Emploi du temps</source>
            <translation>Timetable</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Contrôles</source>
            <translation>Tests</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/homework_window.cpp" line="-72" />
            <source>Modifier le devoir</source>
            <translation>Edit the homework</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un devoir</source>
            <translation>Add homework</translation>
        </message>
        <message>
            <location line="+11" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-22" />
            <source>Aucune matière</source>
            <translation>No subject</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+9" />
            <source>Matière:</source>
            <translation>Subject:</translation>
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
            <translation>Due on:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>À faire:</source>
            <translation>To do:</translation>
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
            <translation>Delete</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>The homework couldn't be deleted.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Devoir supprimé.</source>
            <translation>Homework deleted.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>The homework couldn't be put back.</translation>
        </message>
        <message>
            <location line="+14" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+27" />
            <source>Veuillez choisir une matière.</source>
            <translation>Please choose a subject.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Veuillez écrire ce qu'il y a à faire.</source>
            <translation>Please write what there is to do.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>The text has invisible characters that can't be saved.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>The homework couldn't be saved.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/lesson_window.cpp" line="-82" />
            <source>Modifier le cours</source>
            <translation>Edit the lesson</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un cours</source>
            <translation>Add a lesson</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Lundi</source>
            <translation>Monday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Tuesday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mercredi</source>
            <translation>Wednesday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Jeudi</source>
            <translation>Thursday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Vendredi</source>
            <translation>Friday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Saturday</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Dimanche</source>
            <translation>Sunday</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Jour:</source>
            <translation>Day:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Début:</source>
            <translation>Start:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Fin:</source>
            <translation>End:</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Facultatif</source>
            <translation>Optional</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Salle:</source>
            <translation>Room:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Toutes</source>
            <translation>All</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Semaines:</source>
            <translation>Weeks:</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Le cours n'a pas pu être supprimé.</source>
            <translation>The lesson couldn't be deleted.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Cours supprimé.</source>
            <translation>Lesson deleted.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Le cours n'a pas pu être remis.</source>
            <translation>The lesson couldn't be put back.</translation>
        </message>
        <message>
            <location line="+19" />
            <source>L'heure de fin doit être après l'heure de début.</source>
            <translation>The end time must be after the start time.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>The room has invisible characters that can't be saved.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Le cours n'a pas pu être enregistré.</source>
            <translation>The lesson couldn't be saved.</translation>
        </message>
    </context>
    <context>
        <name>plumaro::agenda</name>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="-425" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>The homework couldn't be deleted.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Contrôle supprimé.</source>
            <translation>Test deleted.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoir supprimé.</source>
            <translation>Homework deleted.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>The homework couldn't be put back.</translation>
        </message>
        <message>
            <location line="+50" />
            <location filename="../../agenda/agenda_days.cpp" line="+225" />
            <source>%1 : %2</source>
            <extracomment>A reminder's line: the subject, then what is to do ("Maths : exercices 3 et 4").</extracomment>
            <translation>%1: %2</translation>
        </message>
        <message>
            <location line="+4" />
            <location line="+49" />
            <location filename="../../screens/agenda/calendar_files.cpp" line="+155" />
            <source>pour %1</source>
            <translation>due %1</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Aucun devoir pour l'instant.</source>
            <translation>No homework for now.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Devoirs</source>
            <translation>Homework</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</source>
            <translation>Space: done or not done. Enter: edit. Delete: delete.</translation>
        </message>
        <message>
            <location line="+40" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>The homework couldn't be saved.</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Semaine B</source>
            <translation>Week B</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Semaine A</source>
            <translation>Week A</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Semaine précédente</source>
            <translation>Previous week</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Semaine suivante</source>
            <translation>Next week</translation>
        </message>
        <message>
            <location line="+2" />
            <source>%1 · semaine du %2</source>
            <translation>%1 · week of %2</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Cette semaine est une semaine B</source>
            <translation>This week is a week B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cette semaine est une semaine A</source>
            <translation>This week is a week A</translation>
        </message>
        <message>
            <location line="+48" />
            <source>La semaine n'a pas pu être enregistrée.</source>
            <translation>The week couldn't be saved.</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Aucun contrôle passé.</source>
            <translation>No past tests.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun contrôle à venir.</source>
            <translation>No tests coming up.</translation>
        </message>
        <message>
            <location line="+27" />
            <source>Ajouter la note</source>
            <translation>Add the grade</translation>
        </message>
        <message>
            <location line="+5" />
            <location filename="../../agenda/agenda.cpp" line="+105" />
            <source>Contrôle</source>
            <translation>Test</translation>
        </message>
        <message>
            <location line="+11" />
            <source>À venir</source>
            <translation>Coming up</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Passés</source>
            <translation>Past</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_session.cpp" line="+40" />
            <location line="+7" />
            <location filename="../../screens/agenda/calendar_files.cpp" line="+78" />
            <location line="+51" />
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <location line="-6" />
            <source>Le fichier de l'agenda était illisible ; il a été mis de côté sous le nom « %1 ». L'agenda repart vide.</source>
            <translation>The planner's file couldn't be read; it has been put aside as "%1". The planner starts again empty.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le fichier de l'agenda n'a pas pu être lu (%1). L'agenda est affiché vide et ne peut pas être modifié.</source>
            <translation>The planner's file couldn't be read (%1). The planner is shown empty and can't be changed.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/calendar_files.cpp" line="-196" />
            <source>La nouvelle matière n'a pas pu être enregistrée.</source>
            <translation>The new subject couldn't be saved.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Importer un calendrier</source>
            <translation>Import a calendar</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Seront ajoutés à l'agenda (décochez ce que vous ne voulez pas) :</source>
            <translation>These will be added to the planner (untick what you don't want):</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Déjà dans l'agenda, non ajoutés : %1</source>
            <translation>Already in the planner, not added: %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Quoi</source>
            <translation>What</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Dans le fichier</source>
            <translation>In the file</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Quand</source>
            <translation>When</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Matière</source>
            <translation>Subject</translation>
        </message>
        <message>
            <location line="+23" />
            <source>à choisir</source>
            <translation>to choose</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, semaine A</source>
            <translation>, week A</translation>
        </message>
        <message>
            <location line="+1" />
            <source>, semaine B</source>
            <translation>, week B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cours</source>
            <translation>Lesson</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Matière des lignes sélectionnées :</source>
            <translation>Subject of the selected rows:</translation>
        </message>
        <message>
            <location line="+17" />
            <source>+ Nouvelle matière « %1 »</source>
            <translation>+ New subject "%1"</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Choisir une matière</source>
            <translation>Choose a subject</translation>
        </message>
        <message>
            <location line="+13" />
            <source> (nouvelle)</source>
            <translation> (new)</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Annuler</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ajouter</source>
            <translation>Add</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Veuillez choisir une matière pour chaque ligne cochée.</source>
            <translation>Please choose a subject for each ticked row.</translation>
        </message>
        <message>
            <location line="+24" />
            <source>Le calendrier n'a pas pu être importé.</source>
            <translation>The calendar couldn't be imported.</translation>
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
                <numerusform>%n item has been added to the planner.</numerusform>
                <numerusform>%n items have been added to the planner.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+25" />
            <source>Ce calendrier n'apporte rien de nouveau à l'agenda.</source>
            <translation>This calendar brings nothing new to the planner.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Exporter le calendrier</source>
            <translation>Export the calendar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Calendrier iCalendar (*.ics)</source>
            <translation>iCalendar calendar (*.ics)</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le calendrier n'a pas pu être exporté.</source>
            <translation>The calendar couldn't be exported.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le calendrier a été exporté.</source>
            <translation>The calendar has been exported.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/week_grid.cpp" line="+24" />
            <source>Lundi</source>
            <translation>Monday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Tuesday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Mercredi</source>
            <translation>Wednesday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Jeudi</source>
            <translation>Thursday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Vendredi</source>
            <translation>Friday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Saturday</translation>
        </message>
        <message>
            <location line="+71" />
            <source>%1, %2 à %3</source>
            <translation>%1, %2 to %3</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, salle </source>
            <translation>, room </translation>
        </message>
        <message>
            <location filename="../../agenda/agenda.cpp" line="-2" />
            <source>Devoir</source>
            <translation>Homework</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Exposé</source>
            <translation>Presentation</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Autre</source>
            <translation>Other</translation>
        </message>
        <message>
            <location filename="../../agenda/agenda_days.cpp" line="-207" />
            <source>lundi</source>
            <translation>Monday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>mardi</source>
            <translation>Tuesday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mercredi</source>
            <translation>Wednesday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>jeudi</source>
            <translation>Thursday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>vendredi</source>
            <translation>Friday</translation>
        </message>
        <message>
            <location line="+0" />
            <source>samedi</source>
            <translation>Saturday</translation>
        </message>
        <message>
            <location line="+1" />
            <source>dimanche</source>
            <translation>Sunday</translation>
        </message>
        <message>
            <location line="+2" />
            <source>janvier</source>
            <translation>January</translation>
        </message>
        <message>
            <location line="+0" />
            <source>février</source>
            <translation>February</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mars</source>
            <translation>March</translation>
        </message>
        <message>
            <location line="+0" />
            <source>avril</source>
            <translation>April</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mai</source>
            <translation>May</translation>
        </message>
        <message>
            <location line="+0" />
            <source>juin</source>
            <translation>June</translation>
        </message>
        <message>
            <location line="+1" />
            <source>juillet</source>
            <translation>July</translation>
        </message>
        <message>
            <location line="+0" />
            <source>août</source>
            <translation>August</translation>
        </message>
        <message>
            <location line="+1" />
            <source>septembre</source>
            <translation>September</translation>
        </message>
        <message>
            <location line="+0" />
            <source>octobre</source>
            <translation>October</translation>
        </message>
        <message>
            <location line="+1" />
            <source>novembre</source>
            <translation>November</translation>
        </message>
        <message>
            <location line="+0" />
            <source>décembre</source>
            <translation>December</translation>
        </message>
        <message>
            <location line="+56" />
            <source>En retard</source>
            <translation>Late</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Aujourd'hui</source>
            <translation>Today</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Demain</source>
            <translation>Tomorrow</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cette semaine</source>
            <translation>This week</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Plus tard</source>
            <translation>Later</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Faits</source>
            <translation>Done</translation>
        </message>
        <message>
            <location line="+51" />
            <source>1er</source>
            <translation>1</translation>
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
                <numerusform>%n assignment due today</numerusform>
                <numerusform>%n assignments due today</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour demain</source>
            <translation>
                <numerusform>%n assignment due tomorrow</numerusform>
                <numerusform>%n assignments due tomorrow</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour %1</source>
            <extracomment>%1 is the weekday ("2 devoirs pour jeudi").</extracomment>
            <translation>
                <numerusform>%n assignment due %1</numerusform>
                <numerusform>%n assignments due %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+6" />
            <source>%n contrôles aujourd'hui</source>
            <translation>
                <numerusform>%n test today</numerusform>
                <numerusform>%n tests today</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n contrôles demain</source>
            <translation>
                <numerusform>%n test tomorrow</numerusform>
                <numerusform>%n tests tomorrow</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles %1</source>
            <extracomment>%1 is the weekday ("1 contrôle jeudi").</extracomment>
            <translation>
                <numerusform>%n test on %1</numerusform>
                <numerusform>%n tests on %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+33" />
            <source>%n devoirs</source>
            <translation>
                <numerusform>%n assignment</numerusform>
                <numerusform>%n assignments</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles</source>
            <translation>
                <numerusform>%n test</numerusform>
                <numerusform>%n tests</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Pour demain : %1</source>
            <extracomment>A reminder: what is due tomorrow ("Pour demain : 2 devoirs, 1 contrôle").</extracomment>
            <translation>For tomorrow: %1</translation>
        </message>
        <message>
            <location filename="../../agenda/calendar_file.cpp" line="+32" />
            <source>Ce fichier n'est pas un calendrier (iCalendar, .ics).</source>
            <translation>This file isn't a calendar (iCalendar, .ics).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier est trop volumineux (plus de 20 Mo).</source>
            <translation>This calendar is too big (more than 20 MB).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier contient trop d'événements répétés (plus de 10 000).</source>
            <translation>This calendar has too many repeated events (more than 10,000).</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ce fichier n'a pas pu être lu.</source>
            <translation>This file couldn't be read.</translation>
        </message>
        <message>
            <location line="+742" />
            <source>Contrôle de %1</source>
            <translation>%1 test</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Contrôle de %1 : %2</source>
            <translation>%1 test: %2</translation>
        </message>
    </context>
    <context>
        <name>plumaro::gradebook</name>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="-313" />
            <source>Veuillez entrer une note valide.</source>
            <translation>Please enter a valid grade.</translation>
        </message>
        <message>
            <location line="+50" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-43" />
            <location line="+6" />
            <source>Erreur</source>
            <translation>Error</translation>
        </message>
        <message>
            <location line="+11" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="+1" />
            <source>Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus égal à 100.</source>
            <translation>Please enter a valid coefficient: a number above 0 and no more than 100.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>L'intitulé ne peut pas contenir de caractères de contrôle.</source>
            <translation>The title can't contain control characters.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</source>
            <translation>Please enter a valid class average, or leave the box empty.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>L'appréciation ne peut pas contenir de caractères de contrôle.</source>
            <translation>The comment can't contain control characters.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Aucune matière ne peut recevoir cette note. Ajoutez d'abord une matière dans les paramètres du menu principal.</source>
            <translation>No subject can take this grade. First add a subject in the settings of the main menu.</translation>
        </message>
        <message>
            <location line="+35" />
            <source>La note n'a pas pu être enregistrée.</source>
            <translation>The grade couldn't be saved.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée.</source>
            <translation>This grade is no longer in the gradebook: it couldn't be changed.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>La modification de la note n'a pas pu être enregistrée.</source>
            <translation>The change to the grade couldn't be saved.</translation>
        </message>
        <message>
            <location line="+85" />
            <source>Date (JJ/MM/AAAA):</source>
            <translation>Date (DD/MM/YYYY):</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Note:</source>
            <translation>Grade:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-35" />
            <source>Sur:</source>
            <translation>Out of:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-15" />
            <source>Matière:</source>
            <translation>Subject:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune matière</source>
            <translation>No subject</translation>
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
            <translation>Title:</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+3" />
            <location line="+3" />
            <source>Facultatif</source>
            <translation>Optional</translation>
        </message>
        <message>
            <location line="-5" />
            <source>Moyenne de la classe:</source>
            <translation>Class average:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appréciation:</source>
            <translation>Comment:</translation>
        </message>
        <message>
            <location line="+19" />
            <source>Simuler</source>
            <translation>Try out</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Enregistrer</source>
            <translation>Save</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/chart_module.cpp" line="+60" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+446" />
            <source>Notes</source>
            <translation>Grades</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Date illisible</source>
            <translation>Unreadable date</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Moyenne</source>
            <translation>Average</translation>
        </message>
        <message>
            <location line="+20" />
            <location filename="../../screens/gradebook/export.cpp" line="-251" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+493" />
            <source>Moyenne de la classe</source>
            <translation>Class average</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/export.cpp" line="-15" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="-343" />
            <source>classe %1</source>
            <translation>class %1</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+2" />
            <source>« %1 »</source>
            <translation>"%1"</translation>
        </message>
        <message>
            <location line="+6" />
            <location line="+88" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-12" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-387" />
            <source>Date</source>
            <translation>Date</translation>
        </message>
        <message>
            <location line="-87" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+6" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Matière</source>
            <translation>Subject</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-2" />
            <source>Note</source>
            <translation>Grade</translation>
        </message>
        <message>
            <location line="-85" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+1" />
            <source>Sur</source>
            <translation>Out of</translation>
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
            <translation>Out of 20</translation>
        </message>
        <message>
            <location line="-84" />
            <location line="+84" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Intitulé</source>
            <translation>Title</translation>
        </message>
        <message>
            <location line="-82" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+2" />
            <source>Appréciation</source>
            <translation>Comment</translation>
        </message>
        <message>
            <location line="+43" />
            <location line="+31" />
            <source>Carnet de notes de %1</source>
            <translation>%1's gradebook</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Exporté le %1</source>
            <translation>Exported on %1</translation>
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
            <translation>not counted</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Votre moyenne générale est de : </source>
            <translation>Your overall average is: </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Moyenne des matières : </source>
            <translation>Average of the subjects: </translation>
        </message>
        <message>
            <location line="+5" />
            <source>Aucune note pour calculer.</source>
            <translation>No grades to work out.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="-51" />
            <source>Toutes les matières</source>
            <translation>All subjects</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</source>
            <translation>Goal already reached: even with 0/%1, the average would be %2.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</source>
            <translation>Goal out of reach: even with %1/%1, the average would only be %2.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</source>
            <translation>You need at least %1 in the next grade: the average would then be %2.</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Moyenne visée (sur 20):</source>
            <translation>Average wanted (out of 20):</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Calculer</source>
            <translation>Work out</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Veuillez entrer une moyenne visée entre 0 et 20.</source>
            <translation>Please enter an average between 0 and 20.</translation>
        </message>
        <message>
            <location line="+28" />
            <source>
(Sur la moyenne de toutes les notes : choisissez une matière pour viser sa moyenne.)</source>
            <translation>
(On the average of all grades: choose a subject to aim for its average.)</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_import.cpp" line="+153" />
            <source>importée</source>
            <translation>imported</translation>
        </message>
        <message>
            <location line="+2" />
            <source>déjà dans le carnet</source>
            <translation>already in the gradebook</translation>
        </message>
        <message>
            <location line="+2" />
            <source>note illisible</source>
            <translation>unreadable grade</translation>
        </message>
        <message>
            <location line="+2" />
            <source>barème illisible</source>
            <translation>unreadable "out of"</translation>
        </message>
        <message>
            <location line="+2" />
            <source>coefficient ou moyenne de la classe illisible</source>
            <translation>unreadable coefficient or class average</translation>
        </message>
        <message>
            <location line="+2" />
            <source>sans matière</source>
            <translation>no subject</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_list.cpp" line="-10" />
            <source>%1 | Note: %2/%3</source>
            <extracomment>A grade's row: its date, its value and what it is out of ("05/03/2026 | Note: 15.0/20").</extracomment>
            <translation>%1 | Grade: %2/%3</translation>
        </message>
        <message>
            <location line="+3" />
            <source> | Coef. %1</source>
            <translation> | Coef. %1</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Moyenne : </source>
            <translation>Average: </translation>
        </message>
        <message>
            <location line="+1" />
            <source> (avec simulation)</source>
            <translation> (with tried-out grades)</translation>
        </message>
        <message>
            <location line="+178" />
            <source> | simulation</source>
            <translation> | tried out</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appuyez sur Suppr pour retirer cette note simulée.</source>
            <translation>Press Delete to take away this tried-out grade.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</source>
            <translation>Press Enter to edit this grade, Delete to delete it.</translation>
        </message>
        <message>
            <location line="+29" />
            <source>Retirer la note simulée du %1 (%2)</source>
            <translation>Take away the tried-out grade of %1 (%2)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Supprimer la note du %1 (%2)</source>
            <translation>Delete the grade of %1 (%2)</translation>
        </message>
        <message>
            <location line="+99" />
            <source>Retirer</source>
            <translation>Take away</translation>
        </message>
        <message numerus="yes">
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-211" />
            <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
            <translation>
                <numerusform>Including %n tried-out grade, which isn't saved.</numerusform>
                <numerusform>Including %n tried-out grades, which aren't saved.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+10" />
            <source>%n notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif.</source>
            <translation>
                <numerusform>%n grade doesn't count: its "Out of" isn't a positive number.</numerusform>
                <numerusform>%n grades don't count: their "Out of" isn't a positive number.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+8" />
            <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n'est pas un nombre utilisable.</source>
            <translation>
                <numerusform>%n grade doesn't count: its value or coefficient isn't a usable number.</numerusform>
                <numerusform>%n grades don't count: their value or coefficient isn't a usable number.</numerusform>
            </translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+2" />
            <source>Classe</source>
            <translation>Class</translation>
        </message>
        <message>
            <location line="+2" />
            <source>État</source>
            <translation>Status</translation>
        </message>
        <message>
            <location line="+8" />
            <source>vide</source>
            <translation>empty</translation>
        </message>
        <message>
            <location line="+56" />
            <source>Aucune note ne sera importée.</source>
            <translation>No grades will be imported.</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n notes seront importées.</source>
            <translation>
                <numerusform>%n grade will be imported.</numerusform>
                <numerusform>%n grades will be imported.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n notes déjà dans le carnet sont laissées de côté.</source>
            <translation>
                <numerusform>%n grade already in the gradebook is left out.</numerusform>
                <numerusform>%n grades already in the gradebook are left out.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n lignes sont ignorées (voir « État »).</source>
            <translation>
                <numerusform>%n row is skipped (see "Status").</numerusform>
                <numerusform>%n rows are skipped (see "Status").</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n lignes au-delà des 100000 premières n'ont pas été lues.</source>
            <translation>
                <numerusform>%n row after the first 100000 hasn't been read.</numerusform>
                <numerusform>%n rows after the first 100000 haven't been read.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+3" />
            <source>Des champs trop longs ont été coupés.</source>
            <translation>Some fields that were too long have been cut.</translation>
        </message>
        <message>
            <location line="+37" />
            <source>(aucune colonne)</source>
            <translation>(no column)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Colonne %1</source>
            <translation>Column %1</translation>
        </message>
        <message>
            <location line="+22" />
            <source>Aperçu des notes à importer</source>
            <translation>Preview of the grades to import</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Importer</source>
            <translation>Import</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Matière « %1 » :</source>
            <translation>Subject "%1":</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Garder ce nom (sans tuile)</source>
            <translation>Keep this name (no tile)</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Ne pas importer</source>
            <translation>Don't import</translation>
        </message>
        <message>
            <location line="+66" />
            <source>Les notes n'ont pas pu être importées.</source>
            <translation>The grades couldn't be imported.</translation>
        </message>
        <message numerus="yes">
            <location line="+11" />
            <source>%n notes importées.</source>
            <translation>
                <numerusform>%n grade imported.</numerusform>
                <numerusform>%n grades imported.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+14" />
            <source>L'import n'a pas pu être annulé.</source>
            <translation>The import couldn't be undone.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-92" />
            <source> (date illisible)</source>
            <translation> (unreadable date)</translation>
        </message>
        <message>
            <location line="+22" />
            <source>%1 : aucune note</source>
            <translation>%1: no grades</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%1 : %n notes</source>
            <extracomment>A subject's name, then how many grades it has ("Maths : 8 notes").</extracomment>
            <translation>
                <numerusform>%1: %n grade</numerusform>
                <numerusform>%1: %n grades</numerusform>
            </translation>
        </message>
        <message>
            <location line="+8" />
            <source> le %1</source>
            <translation> on %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source> du %1 au %2</source>
            <translation> from %1 to %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, moyenne %1/20</source>
            <translation>, average %1/20</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, dernière note %1/%2</source>
            <translation>, last grade %1/%2</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Aucune note</source>
            <translation>No grades</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/report_card.cpp" line="+115" />
            <source>Semestre </source>
            <translation>Semester </translation>
        </message>
        <message>
            <location line="+1" />
            <source>Trimestre </source>
            <translation>Term </translation>
        </message>
        <message>
            <location line="+145" />
            <source>%1/20</source>
            <translation>%1/20</translation>
        </message>
        <message>
            <location line="+2" />
            <source>aucune matière comptée</source>
            <translation>no subject counted</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale : %1</source>
            <translation>Overall average: %1</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale (%1) : %2</source>
            <translation>Overall average (%1): %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne des matières, chacune comptée selon son coefficient.</source>
            <translation>Average of the subjects, each counted by its coefficient.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne de toutes les notes : %1/20</source>
            <translation>Average of all grades: %1/20</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="-396" />
            <source> (coef. %1)</source>
            <translation> (coef. %1)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 : %2/20</source>
            <extracomment>A subject on the report card: its name, then its average ("Maths : 14.50/20").</extracomment>
            <translation>%1: %2/20</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, non comptée</source>
            <translation>, not counted</translation>
        </message>
        <message numerus="yes">
            <location filename="../../screens/gradebook/terms_window.cpp" line="+7" />
            <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l'année ».</source>
            <translation>
                <numerusform>%n grade whose date can't be read only counts in "Whole year".</numerusform>
                <numerusform>%n grades whose date can't be read only count in "Whole year".</numerusform>
            </translation>
        </message>
        <message>
            <location line="+20" />
            <source>Année en cours</source>
            <translation>Current year</translation>
        </message>
        <message>
            <location line="+3" />
            <source> (archivée)</source>
            <translation> (archived)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Année scolaire affichée</source>
            <translation>School year shown</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Année archivée : ses notes se consultent mais ne se modifient pas.</source>
            <translation>Archived year: you can look at its grades but not change them.</translation>
        </message>
        <message>
            <location line="+11" />
            <location line="+50" />
            <source>Toute l'année</source>
            <translation>Whole year</translation>
        </message>
        <message>
            <location line="-44" />
            <source>Période affichée</source>
            <translation>Term shown</translation>
        </message>
    </context>
</TS>
