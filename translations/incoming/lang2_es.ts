<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
    <context>
        <name>plumaro::Plumaro</name>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="+332" />
            <source>Ajouter une note</source>
            <translation>Añadir una nota</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Modifier la note</source>
            <translation>Editar la nota</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+167" />
            <source>Simuler une note</source>
            <translation>Simular una nota</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/export.cpp" line="+262" />
            <location line="+72" />
            <source>Info</source>
            <translation>Información</translation>
        </message>
        <message>
            <location line="-72" />
            <source>Aucune note à exporter.</source>
            <translation>No hay notas para exportar.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Carnet de notes - %1</source>
            <translation>Cuaderno de notas - %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter les notes</source>
            <translation>Exportar las notas</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Tableur CSV (*.csv)</source>
            <translation>Hoja de cálculo CSV (*.csv)</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Rapport PDF (*.pdf)</source>
            <translation>Informe PDF (*.pdf)</translation>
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
            <translation>Elige un nombre de archivo que termine en .csv o .pdf.</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Les notes ne peuvent pas être exportées ici : ce dossier fait partie des données de Plumaro. Choisissez un autre dossier, ou le dossier d'une de vos matières.</source>
            <translation>Las notas no se pueden exportar aquí: esta carpeta forma parte de los datos de Plumaro. Elige otra carpeta o la carpeta de una de tus asignaturas.</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Remplacer</source>
            <translation>Reemplazar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« %1 » existe déjà et ne peut pas être mis à la corbeille.
Voulez-vous le remplacer définitivement ? L'ancien fichier ne pourra pas être récupéré.</source>
            <translation>«%1» ya existe y no se puede mover a la papelera.
¿Quieres reemplazarlo para siempre? El archivo antiguo no se podrá recuperar.</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Les notes n'ont pas pu être exportées.</source>
            <translation>No se han podido exportar las notas.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Les notes ont été exportées dans « %1 ».</source>
            <translation>Las notas se han exportado a «%1».</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="+151" />
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="+3" />
            <source>Objectif</source>
            <translation>Objetivo</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-7" />
            <source>+ Ajouter une note</source>
            <translation>+ Añadir una nota</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Calculer ma moyenne</source>
            <translation>Calcular mi media</translation>
        </message>
        <message>
            <location line="+7" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+226" />
            <source>Graphique</source>
            <translation>Gráfico</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter</source>
            <translation>Exportar</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/terms_window.cpp" line="-221" />
            <source>Périodes</source>
            <translation>Periodos</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-43" />
            <source>Importer des notes</source>
            <translation>Importar notas</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+75" />
            <source>Coller des notes</source>
            <translation>Pegar notas</translation>
        </message>
        <message>
            <location line="+16" />
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-5" />
            <source>Carnet de Notes</source>
            <translation>Cuaderno de notas</translation>
        </message>
        <message>
            <location line="+35" />
            <source>Année archivée</source>
            <translation>Año archivado</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Les notes d'une année archivée ne se modifient pas. Choisissez « Année en cours » pour modifier vos notes.</source>
            <translation>Las notas de un año archivado no se pueden cambiar. Elige «Año en curso» para cambiar tus notas.</translation>
        </message>
        <message>
            <location line="+23" />
            <source>La note n'a pas pu être supprimée.</source>
            <translation>No se ha podido borrar la nota.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Note supprimée.</source>
            <translation>Nota borrada.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>La note supprimée n'a pas pu être remise.</source>
            <translation>No se ha podido recuperar la nota borrada.</translation>
        </message>
        <message>
            <location line="+24" />
            <location line="+6" />
            <source>Moyenne</source>
            <translation>Media</translation>
        </message>
        <message>
            <location line="-6" />
            <source>Aucune note pour calculer.</source>
            <translation>No hay notas para calcular.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune note pour calculer.
</source>
            <translation>No hay notas para calcular.
</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Votre moyenne générale est de : </source>
            <translation>Tu media general es: </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Toutes les notes comptent ensemble.</source>
            <translation>Todas las notas cuentan juntas.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Moyenne des matières : </source>
            <translation>Media de las asignaturas: </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Chaque matière compte pour une.</source>
            <translation>Cada asignatura cuenta una vez.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Moyenne Générale</source>
            <translation>Media General</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-54" />
            <location line="+16" />
            <source>Le fichier « %1 » ne peut pas être lu.</source>
            <translation>No se puede leer el archivo «%1».</translation>
        </message>
        <message>
            <location line="-11" />
            <source>Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).</source>
            <translation>El archivo «%1» es demasiado grande para una lista de notas (más de 8 MB).</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le fichier « %1 » ne contient pas de tableau de notes : il faut une ligne d'en-tête puis une ligne par note.</source>
            <translation>El archivo «%1» no tiene una tabla de notas: necesita una fila de encabezado y luego una fila por nota.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>tabulation</source>
            <translation>tabulador</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« , »</source>
            <translation>«,»</translation>
        </message>
        <message>
            <location line="+1" />
            <source>« ; »</source>
            <translation>«;»</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Fichier « %1 » : séparateur %2, encodage %3.</source>
            <translation>Archivo «%1»: separador %2, codificación %3.</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur le site de l'établissement (avec sa ligne d'en-tête), puis réessayez.</source>
            <translation>El portapapeles no tiene una tabla de notas. Copia la tabla de notas de la web del colegio (con su fila de encabezado) y vuelve a intentarlo.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Tableau collé.</source>
            <translation>Tabla pegada.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="+14" />
            <source>Toutes les matières</source>
            <translation>Todas las asignaturas</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Matière du graphique</source>
            <translation>Asignatura del gráfico</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Graphique des notes</source>
            <translation>Gráfico de las notas</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/terms_window.cpp" line="+6" />
            <source>Découpage de l'année :</source>
            <translation>Dividir el año en:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun</source>
            <translation>Ninguno</translation>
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
            <translation>del</translation>
        </message>
        <message>
            <location line="+5" />
            <source>au</source>
            <translation>al</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Début de %1</source>
            <translation>Inicio de %1</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fin de %1</source>
            <translation>Fin de %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Dates au format JJ/MM/AAAA, proposées d'après le calendrier scolaire habituel.</source>
            <translation>Fechas en formato DD/MM/AAAA, propuestas según el calendario escolar habitual.</translation>
        </message>
        <message>
            <location line="+8" />
            <location filename="../../screens/agenda/homework_window.cpp" line="-58" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-48" />
            <source>Enregistrer</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <location line="+31" />
            <source>Les dates de « %1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus tôt le jour du début.</source>
            <translation>Las fechas de «%1» no son válidas: escríbelas como DD/MM/AAAA, con el final no antes del inicio.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>« %1 » doit commencer après la fin de « %2 ».</source>
            <translation>«%1» tiene que empezar después del final de «%2».</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Les périodes n'ont pas pu être enregistrées.</source>
            <translation>No se han podido guardar los periodos.</translation>
        </message>
        <message>
            <location line="+13" />
            <location line="+23" />
            <location line="+8" />
            <source>Nouvelle année scolaire</source>
            <translation>Nuevo curso escolar</translation>
        </message>
        <message>
            <location line="-7" />
            <source>Le carnet est vide : il n'y a pas de notes à garder.</source>
            <translation>El cuaderno está vacío: no hay notas que guardar.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Commencer l'année %2 ?
Les notes et les périodes de %1 sont gardées dans « %3 » et restent consultables, sans modification, depuis le carnet. Le carnet de %2 commence vide.</source>
            <translation>¿Empezar el curso %2?
Las notas y los periodos de %1 se guardan en «%3» y se pueden seguir consultando, sin cambiarlos, desde el cuaderno. El cuaderno de %2 empieza vacío.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>L'année %1 n'a pas pu être gardée : rien n'a changé.</source>
            <translation>No se ha podido guardar el curso %1: no ha cambiado nada.</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le carnet n'a pas pu être vidé pour l'année %1 ; les notes de %2 sont aussi gardées dans « %3 ».</source>
            <translation>No se ha podido vaciar el cuaderno para el curso %1; las notas de %2 también se guardan en «%3».</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Les périodes de l'année %1 n'ont pas pu être enregistrées.</source>
            <translation>No se han podido guardar los periodos del curso %1.</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Le coefficient d'une matière est un nombre de 0 à 20 (0 : la matière n'est pas comptée dans la moyenne générale).</source>
            <translation>El coeficiente de una asignatura es un número de 0 a 20 (0: la asignatura no cuenta en la media general).</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le coefficient de la matière « %1 » n'a pas pu être enregistré.</source>
            <translation>No se ha podido guardar el coeficiente de la asignatura «%1».</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="+457" />
            <source>+ Ajouter un devoir</source>
            <translation>+ Añadir una tarea</translation>
        </message>
        <message>
            <location line="+2" />
            <source>+ Ajouter un cours</source>
            <translation>+ Añadir una clase</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Importer un calendrier</source>
            <translation>Importar un calendario</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Exporter le calendrier</source>
            <translation>Exportar el calendario</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Rappel à :</source>
            <translation>Aviso a las:</translation>
        </message>
        <message>
            <location line="+28" />
            <source>L'heure du rappel n'a pas pu être enregistrée.</source>
            <translation>No se ha podido guardar la hora del aviso.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Agenda</source>
            <translation>Agenda</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Pages de l'agenda</source>
            <translation>Páginas de la agenda</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoirs</source>
            <translation>Tareas</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Emploi du temps</source>
            <translation>Horario</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Contrôles</source>
            <translation>Exámenes</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/homework_window.cpp" line="-72" />
            <source>Modifier le devoir</source>
            <translation>Editar la tarea</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un devoir</source>
            <translation>Añadir una tarea</translation>
        </message>
        <message>
            <location line="+11" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="-22" />
            <source>Aucune matière</source>
            <translation>Ninguna asignatura</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+9" />
            <source>Matière:</source>
            <translation>Asignatura:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>dddd d MMMM yyyy</source>
            <extracomment>The due date field's form (QDate's format: "jeudi 8 janvier 2026"), names in the language chosen.</extracomment>
            <translation>dddd d 'de' MMMM 'de' yyyy</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Pour le:</source>
            <translation>Para el:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>À faire:</source>
            <translation>Qué hay que hacer:</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Type:</source>
            <translation>Tipo:</translation>
        </message>
        <message>
            <location line="+44" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+22" />
            <source>Supprimer</source>
            <translation>Borrar</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>No se ha podido borrar la tarea.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Devoir supprimé.</source>
            <translation>Tarea borrada.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>No se ha podido recuperar la tarea.</translation>
        </message>
        <message>
            <location line="+14" />
            <location filename="../../screens/agenda/lesson_window.cpp" line="+27" />
            <source>Veuillez choisir une matière.</source>
            <translation>Elige una asignatura.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Veuillez écrire ce qu'il y a à faire.</source>
            <translation>Escribe lo que hay que hacer.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le texte contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>El texto tiene caracteres invisibles que no se pueden guardar.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>No se ha podido guardar la tarea.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/lesson_window.cpp" line="-82" />
            <source>Modifier le cours</source>
            <translation>Editar la clase</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Ajouter un cours</source>
            <translation>Añadir una clase</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Lundi</source>
            <translation>Lunes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Martes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mercredi</source>
            <translation>Miércoles</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Jeudi</source>
            <translation>Jueves</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Vendredi</source>
            <translation>Viernes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Sábado</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Dimanche</source>
            <translation>Domingo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Jour:</source>
            <translation>Día:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Début:</source>
            <translation>Inicio:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Fin:</source>
            <translation>Fin:</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Facultatif</source>
            <translation>Opcional</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Salle:</source>
            <translation>Aula:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Toutes</source>
            <translation>Todas</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Semaines:</source>
            <translation>Semanas:</translation>
        </message>
        <message>
            <location line="+20" />
            <source>Le cours n'a pas pu être supprimé.</source>
            <translation>No se ha podido borrar la clase.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Cours supprimé.</source>
            <translation>Clase borrada.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Le cours n'a pas pu être remis.</source>
            <translation>No se ha podido recuperar la clase.</translation>
        </message>
        <message>
            <location line="+19" />
            <source>L'heure de fin doit être après l'heure de début.</source>
            <translation>La hora de fin tiene que ser después de la hora de inicio.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>La salle contient des caractères invisibles qui ne peuvent pas être enregistrés.</source>
            <translation>El aula tiene caracteres invisibles que no se pueden guardar.</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Le cours n'a pas pu être enregistré.</source>
            <translation>No se ha podido guardar la clase.</translation>
        </message>
    </context>
    <context>
        <name>plumaro::agenda</name>
        <message>
            <location filename="../../screens/agenda/agenda_screen.cpp" line="-425" />
            <source>Le devoir n'a pas pu être supprimé.</source>
            <translation>No se ha podido borrar la tarea.</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Contrôle supprimé.</source>
            <translation>Examen borrado.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Devoir supprimé.</source>
            <translation>Tarea borrada.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le devoir n'a pas pu être remis.</source>
            <translation>No se ha podido recuperar la tarea.</translation>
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
            <translation>para el %1</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Aucun devoir pour l'instant.</source>
            <translation>No hay tareas por ahora.</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Devoirs</source>
            <translation>Tareas</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer.</source>
            <translation>Espacio: hecha o no hecha. Intro: editar. Supr: borrar.</translation>
        </message>
        <message>
            <location line="+40" />
            <source>Le devoir n'a pas pu être enregistré.</source>
            <translation>No se ha podido guardar la tarea.</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Semaine B</source>
            <translation>Semana B</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Semaine A</source>
            <translation>Semana A</translation>
        </message>
        <message>
            <location line="+17" />
            <source>Semaine précédente</source>
            <translation>Semana anterior</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Semaine suivante</source>
            <translation>Semana siguiente</translation>
        </message>
        <message>
            <location line="+2" />
            <source>%1 · semaine du %2</source>
            <translation>%1 · semana del %2</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Cette semaine est une semaine B</source>
            <translation>Esta semana es una semana B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cette semaine est une semaine A</source>
            <translation>Esta semana es una semana A</translation>
        </message>
        <message>
            <location line="+48" />
            <source>La semaine n'a pas pu être enregistrée.</source>
            <translation>No se ha podido guardar la semana.</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Aucun contrôle passé.</source>
            <translation>No hay exámenes pasados.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Aucun contrôle à venir.</source>
            <translation>No hay próximos exámenes.</translation>
        </message>
        <message>
            <location line="+27" />
            <source>Ajouter la note</source>
            <translation>Añadir la nota</translation>
        </message>
        <message>
            <location line="+5" />
            <location filename="../../agenda/agenda.cpp" line="+105" />
            <source>Contrôle</source>
            <translation>Examen</translation>
        </message>
        <message>
            <location line="+11" />
            <source>À venir</source>
            <translation>Próximos</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Passés</source>
            <translation>Pasados</translation>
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
            <translation>No se podía leer el archivo de la agenda; se ha apartado con el nombre «%1». La agenda vuelve a empezar vacía.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Le fichier de l'agenda n'a pas pu être lu (%1). L'agenda est affiché vide et ne peut pas être modifié.</source>
            <translation>No se ha podido leer el archivo de la agenda (%1). La agenda se muestra vacía y no se puede cambiar.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/calendar_files.cpp" line="-196" />
            <source>La nouvelle matière n'a pas pu être enregistrée.</source>
            <translation>No se ha podido guardar la nueva asignatura.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Importer un calendrier</source>
            <translation>Importar un calendario</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Seront ajoutés à l'agenda (décochez ce que vous ne voulez pas) :</source>
            <translation>Se añadirá a la agenda (desmarca lo que no quieras):</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Déjà dans l'agenda, non ajoutés : %1</source>
            <translation>Ya en la agenda, no añadidos: %1</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Quoi</source>
            <translation>Qué</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Dans le fichier</source>
            <translation>En el archivo</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Quand</source>
            <translation>Cuándo</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Matière</source>
            <translation>Asignatura</translation>
        </message>
        <message>
            <location line="+23" />
            <source>à choisir</source>
            <translation>por elegir</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, semaine A</source>
            <translation>, semana A</translation>
        </message>
        <message>
            <location line="+1" />
            <source>, semaine B</source>
            <translation>, semana B</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cours</source>
            <translation>Clase</translation>
        </message>
        <message>
            <location line="+14" />
            <source>Matière des lignes sélectionnées :</source>
            <translation>Asignatura de las filas seleccionadas:</translation>
        </message>
        <message>
            <location line="+17" />
            <source>+ Nouvelle matière « %1 »</source>
            <translation>+ Nueva asignatura «%1»</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Choisir une matière</source>
            <translation>Elegir una asignatura</translation>
        </message>
        <message>
            <location line="+13" />
            <source> (nouvelle)</source>
            <translation> (nueva)</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Annuler</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ajouter</source>
            <translation>Añadir</translation>
        </message>
        <message>
            <location line="+26" />
            <source>Veuillez choisir une matière pour chaque ligne cochée.</source>
            <translation>Elige una asignatura para cada fila marcada.</translation>
        </message>
        <message>
            <location line="+24" />
            <source>Le calendrier n'a pas pu être importé.</source>
            <translation>No se ha podido importar el calendario.</translation>
        </message>
        <message>
            <location line="+7" />
            <location line="+27" />
            <location line="+27" />
            <source>Info</source>
            <translation>Información</translation>
        </message>
        <message numerus="yes">
            <location line="-51" />
            <source>%n éléments ont été ajoutés à l'agenda.</source>
            <translation>
                <numerusform>Se ha añadido %n elemento a la agenda.</numerusform>
                <numerusform>Se han añadido %n elementos a la agenda.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+25" />
            <source>Ce calendrier n'apporte rien de nouveau à l'agenda.</source>
            <translation>Este calendario no añade nada nuevo a la agenda.</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Exporter le calendrier</source>
            <translation>Exportar el calendario</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Calendrier iCalendar (*.ics)</source>
            <translation>Calendario iCalendar (*.ics)</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Le calendrier n'a pas pu être exporté.</source>
            <translation>No se ha podido exportar el calendario.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Le calendrier a été exporté.</source>
            <translation>Se ha exportado el calendario.</translation>
        </message>
        <message>
            <location filename="../../screens/agenda/week_grid.cpp" line="+24" />
            <source>Lundi</source>
            <translation>Lunes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Mardi</source>
            <translation>Martes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Mercredi</source>
            <translation>Miércoles</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Jeudi</source>
            <translation>Jueves</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Vendredi</source>
            <translation>Viernes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Samedi</source>
            <translation>Sábado</translation>
        </message>
        <message>
            <location line="+71" />
            <source>%1, %2 à %3</source>
            <translation>%1, de %2 a %3</translation>
        </message>
        <message>
            <location line="+9" />
            <source>, salle </source>
            <translation>, aula </translation>
        </message>
        <message>
            <location filename="../../agenda/agenda.cpp" line="-2" />
            <source>Devoir</source>
            <translation>Tarea</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Exposé</source>
            <translation>Exposición</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Autre</source>
            <translation>Otro</translation>
        </message>
        <message>
            <location filename="../../agenda/agenda_days.cpp" line="-207" />
            <source>lundi</source>
            <translation>lunes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>mardi</source>
            <translation>martes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mercredi</source>
            <translation>miércoles</translation>
        </message>
        <message>
            <location line="+0" />
            <source>jeudi</source>
            <translation>jueves</translation>
        </message>
        <message>
            <location line="+1" />
            <source>vendredi</source>
            <translation>viernes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>samedi</source>
            <translation>sábado</translation>
        </message>
        <message>
            <location line="+1" />
            <source>dimanche</source>
            <translation>domingo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>janvier</source>
            <translation>enero</translation>
        </message>
        <message>
            <location line="+0" />
            <source>février</source>
            <translation>febrero</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mars</source>
            <translation>marzo</translation>
        </message>
        <message>
            <location line="+0" />
            <source>avril</source>
            <translation>abril</translation>
        </message>
        <message>
            <location line="+1" />
            <source>mai</source>
            <translation>mayo</translation>
        </message>
        <message>
            <location line="+0" />
            <source>juin</source>
            <translation>junio</translation>
        </message>
        <message>
            <location line="+1" />
            <source>juillet</source>
            <translation>julio</translation>
        </message>
        <message>
            <location line="+0" />
            <source>août</source>
            <translation>agosto</translation>
        </message>
        <message>
            <location line="+1" />
            <source>septembre</source>
            <translation>septiembre</translation>
        </message>
        <message>
            <location line="+0" />
            <source>octobre</source>
            <translation>octubre</translation>
        </message>
        <message>
            <location line="+1" />
            <source>novembre</source>
            <translation>noviembre</translation>
        </message>
        <message>
            <location line="+0" />
            <source>décembre</source>
            <translation>diciembre</translation>
        </message>
        <message>
            <location line="+56" />
            <source>En retard</source>
            <translation>Atrasadas</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Aujourd'hui</source>
            <translation>Hoy</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Demain</source>
            <translation>Mañana</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cette semaine</source>
            <translation>Esta semana</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Plus tard</source>
            <translation>Más adelante</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Faits</source>
            <translation>Hechas</translation>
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
            <translation>%1 %2 de %3</translation>
        </message>
        <message>
            <location line="+3" />
            <source>%1 %2 %3 %4</source>
            <extracomment>A date: the weekday, the day of the month, the month and the year ("jeudi 7 janvier 2027").</extracomment>
            <translation>%1 %2 de %3 de %4</translation>
        </message>
        <message numerus="yes">
            <location line="+26" />
            <source>%n devoirs pour aujourd'hui</source>
            <translation>
                <numerusform>%n tarea para hoy</numerusform>
                <numerusform>%n tareas para hoy</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour demain</source>
            <translation>
                <numerusform>%n tarea para mañana</numerusform>
                <numerusform>%n tareas para mañana</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n devoirs pour %1</source>
            <extracomment>%1 is the weekday ("2 devoirs pour jeudi").</extracomment>
            <translation>
                <numerusform>%n tarea para el %1</numerusform>
                <numerusform>%n tareas para el %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+6" />
            <source>%n contrôles aujourd'hui</source>
            <translation>
                <numerusform>%n examen hoy</numerusform>
                <numerusform>%n exámenes hoy</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n contrôles demain</source>
            <translation>
                <numerusform>%n examen mañana</numerusform>
                <numerusform>%n exámenes mañana</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles %1</source>
            <extracomment>%1 is the weekday ("1 contrôle jeudi").</extracomment>
            <translation>
                <numerusform>%n examen el %1</numerusform>
                <numerusform>%n exámenes el %1</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+33" />
            <source>%n devoirs</source>
            <translation>
                <numerusform>%n tarea</numerusform>
                <numerusform>%n tareas</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n contrôles</source>
            <translation>
                <numerusform>%n examen</numerusform>
                <numerusform>%n exámenes</numerusform>
            </translation>
        </message>
        <message>
            <location line="+4" />
            <source>Pour demain : %1</source>
            <extracomment>A reminder: what is due tomorrow ("Pour demain : 2 devoirs, 1 contrôle").</extracomment>
            <translation>Para mañana: %1</translation>
        </message>
        <message>
            <location filename="../../agenda/calendar_file.cpp" line="+32" />
            <source>Ce fichier n'est pas un calendrier (iCalendar, .ics).</source>
            <translation>Este archivo no es un calendario (iCalendar, .ics).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier est trop volumineux (plus de 20 Mo).</source>
            <translation>Este calendario es demasiado grande (más de 20 MB).</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Ce calendrier contient trop d'événements répétés (plus de 10 000).</source>
            <translation>Este calendario tiene demasiados eventos repetidos (más de 10.000).</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Ce fichier n'a pas pu être lu.</source>
            <translation>No se ha podido leer este archivo.</translation>
        </message>
        <message>
            <location line="+742" />
            <source>Contrôle de %1</source>
            <translation>Examen de %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Contrôle de %1 : %2</source>
            <translation>Examen de %1: %2</translation>
        </message>
    </context>
    <context>
        <name>plumaro::gradebook</name>
        <message>
            <location filename="../../screens/gradebook/add_grade_window.cpp" line="-313" />
            <source>Veuillez entrer une note valide.</source>
            <translation>Escribe una nota válida.</translation>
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
            <translation>Escribe un coeficiente válido: un número mayor que 0 y como mucho 100.</translation>
        </message>
        <message>
            <location line="+6" />
            <source>L'intitulé ne peut pas contenir de caractères de contrôle.</source>
            <translation>El título no puede tener caracteres de control.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide.</source>
            <translation>Escribe una media de la clase válida o deja la casilla vacía.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>L'appréciation ne peut pas contenir de caractères de contrôle.</source>
            <translation>El comentario no puede tener caracteres de control.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Aucune matière ne peut recevoir cette note. Ajoutez d'abord une matière dans les paramètres du menu principal.</source>
            <translation>Ninguna asignatura puede recibir esta nota. Primero añade una asignatura en los ajustes del menú principal.</translation>
        </message>
        <message>
            <location line="+35" />
            <source>La note n'a pas pu être enregistrée.</source>
            <translation>No se ha podido guardar la nota.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée.</source>
            <translation>Esta nota ya no está en el cuaderno: no se ha podido cambiar.</translation>
        </message>
        <message>
            <location line="+8" />
            <source>La modification de la note n'a pas pu être enregistrée.</source>
            <translation>No se ha podido guardar el cambio de la nota.</translation>
        </message>
        <message>
            <location line="+85" />
            <source>Date (JJ/MM/AAAA):</source>
            <translation>Fecha (DD/MM/AAAA):</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Note:</source>
            <translation>Nota:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-35" />
            <source>Sur:</source>
            <translation>Sobre:</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="-15" />
            <source>Matière:</source>
            <translation>Asignatura:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Aucune matière</source>
            <translation>Ninguna asignatura</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../screens/gradebook/goal_window.cpp" line="+16" />
            <source>Coefficient:</source>
            <translation>Coeficiente:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Intitulé:</source>
            <translation>Título:</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+3" />
            <location line="+3" />
            <source>Facultatif</source>
            <translation>Opcional</translation>
        </message>
        <message>
            <location line="-5" />
            <source>Moyenne de la classe:</source>
            <translation>Media de la clase:</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appréciation:</source>
            <translation>Comentario:</translation>
        </message>
        <message>
            <location line="+19" />
            <source>Simuler</source>
            <translation>Simular</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Enregistrer</source>
            <translation>Guardar</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/chart_module.cpp" line="+60" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+446" />
            <source>Notes</source>
            <translation>Notas</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Date illisible</source>
            <translation>Fecha ilegible</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Moyenne</source>
            <translation>Media</translation>
        </message>
        <message>
            <location line="+20" />
            <location filename="../../screens/gradebook/export.cpp" line="-251" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+493" />
            <source>Moyenne de la classe</source>
            <translation>Media de la clase</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/export.cpp" line="-15" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="-343" />
            <source>classe %1</source>
            <translation>clase %1</translation>
        </message>
        <message>
            <location line="+2" />
            <location filename="../../screens/gradebook/grade_list.cpp" line="+2" />
            <source>« %1 »</source>
            <translation>«%1»</translation>
        </message>
        <message>
            <location line="+6" />
            <location line="+88" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-12" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-387" />
            <source>Date</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <location line="-87" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+6" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Matière</source>
            <translation>Asignatura</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="-4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="-2" />
            <source>Note</source>
            <translation>Nota</translation>
        </message>
        <message>
            <location line="-85" />
            <location line="+86" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+1" />
            <source>Sur</source>
            <translation>Sobre</translation>
        </message>
        <message>
            <location line="-85" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+4" />
            <source>Coefficient</source>
            <translation>Coeficiente</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+85" />
            <source>Sur 20</source>
            <translation>Sobre 20</translation>
        </message>
        <message>
            <location line="-84" />
            <location line="+84" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+2" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+3" />
            <source>Intitulé</source>
            <translation>Título</translation>
        </message>
        <message>
            <location line="-82" />
            <location filename="../../screens/gradebook/grade_import.cpp" line="+4" />
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+2" />
            <source>Appréciation</source>
            <translation>Comentario</translation>
        </message>
        <message>
            <location line="+43" />
            <location line="+31" />
            <source>Carnet de notes de %1</source>
            <translation>Cuaderno de notas de %1</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Exporté le %1</source>
            <translation>Exportado el %1</translation>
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
            <translation>no cuenta</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Votre moyenne générale est de : </source>
            <translation>Tu media general es: </translation>
        </message>
        <message>
            <location line="+8" />
            <source>Moyenne des matières : </source>
            <translation>Media de las asignaturas: </translation>
        </message>
        <message>
            <location line="+5" />
            <source>Aucune note pour calculer.</source>
            <translation>No hay notas para calcular.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/goal_window.cpp" line="-51" />
            <source>Toutes les matières</source>
            <translation>Todas las asignaturas</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.</source>
            <translation>Objetivo ya conseguido: incluso con 0/%1, la media sería %2.</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.</source>
            <translation>Objetivo fuera de alcance: incluso con %1/%1, la media solo sería %2.</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.</source>
            <translation>Necesitas al menos %1 en la próxima nota: la media sería entonces %2.</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Moyenne visée (sur 20):</source>
            <translation>Media que quieres (sobre 20):</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Calculer</source>
            <translation>Calcular</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Veuillez entrer une moyenne visée entre 0 et 20.</source>
            <translation>Escribe una media entre 0 y 20.</translation>
        </message>
        <message>
            <location line="+28" />
            <source>
(Sur la moyenne de toutes les notes : choisissez une matière pour viser sa moyenne.)</source>
            <translation>
(Sobre la media de todas las notas: elige una asignatura para apuntar a su media.)</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_import.cpp" line="+153" />
            <source>importée</source>
            <translation>importada</translation>
        </message>
        <message>
            <location line="+2" />
            <source>déjà dans le carnet</source>
            <translation>ya en el cuaderno</translation>
        </message>
        <message>
            <location line="+2" />
            <source>note illisible</source>
            <translation>nota ilegible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>barème illisible</source>
            <translation>«sobre» ilegible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>coefficient ou moyenne de la classe illisible</source>
            <translation>coeficiente o media de la clase ilegible</translation>
        </message>
        <message>
            <location line="+2" />
            <source>sans matière</source>
            <translation>sin asignatura</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/grade_list.cpp" line="-10" />
            <source>%1 | Note: %2/%3</source>
            <extracomment>A grade's row: its date, its value and what it is out of ("05/03/2026 | Note: 15.0/20").</extracomment>
            <translation>%1 | Nota: %2/%3</translation>
        </message>
        <message>
            <location line="+3" />
            <source> | Coef. %1</source>
            <translation> | Coef. %1</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Moyenne : </source>
            <translation>Media: </translation>
        </message>
        <message>
            <location line="+1" />
            <source> (avec simulation)</source>
            <translation> (con simulación)</translation>
        </message>
        <message>
            <location line="+178" />
            <source> | simulation</source>
            <translation> | simulación</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Appuyez sur Suppr pour retirer cette note simulée.</source>
            <translation>Pulsa Supr para quitar esta nota simulada.</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.</source>
            <translation>Pulsa Intro para editar esta nota y Supr para borrarla.</translation>
        </message>
        <message>
            <location line="+29" />
            <source>Retirer la note simulée du %1 (%2)</source>
            <translation>Quitar la nota simulada del %1 (%2)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Supprimer la note du %1 (%2)</source>
            <translation>Borrar la nota del %1 (%2)</translation>
        </message>
        <message>
            <location line="+99" />
            <source>Retirer</source>
            <translation>Quitar</translation>
        </message>
        <message numerus="yes">
            <location filename="../../screens/gradebook/gradebook_screen.cpp" line="-211" />
            <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
            <translation>
                <numerusform>Incluye %n nota simulada, que no está guardada.</numerusform>
                <numerusform>Incluye %n notas simuladas, que no están guardadas.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+10" />
            <source>%n notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif.</source>
            <translation>
                <numerusform>%n nota no cuenta: su «Sobre» no es un número positivo.</numerusform>
                <numerusform>%n notas no cuentan: su «Sobre» no es un número positivo.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+8" />
            <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n'est pas un nombre utilisable.</source>
            <translation>
                <numerusform>%n nota no cuenta: su valor o su coeficiente no es un número válido.</numerusform>
                <numerusform>%n notas no cuentan: su valor o su coeficiente no es un número válido.</numerusform>
            </translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/import_grades_window.cpp" line="+2" />
            <source>Classe</source>
            <translation>Clase</translation>
        </message>
        <message>
            <location line="+2" />
            <source>État</source>
            <translation>Estado</translation>
        </message>
        <message>
            <location line="+8" />
            <source>vide</source>
            <translation>vacía</translation>
        </message>
        <message>
            <location line="+56" />
            <source>Aucune note ne sera importée.</source>
            <translation>No se importará ninguna nota.</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n notes seront importées.</source>
            <translation>
                <numerusform>Se importará %n nota.</numerusform>
                <numerusform>Se importarán %n notas.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n notes déjà dans le carnet sont laissées de côté.</source>
            <translation>
                <numerusform>Se deja fuera %n nota que ya está en el cuaderno.</numerusform>
                <numerusform>Se dejan fuera %n notas que ya están en el cuaderno.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+4" />
            <source>%n lignes sont ignorées (voir « État »).</source>
            <translation>
                <numerusform>Se salta %n fila (mira «Estado»).</numerusform>
                <numerusform>Se saltan %n filas (mira «Estado»).</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%n lignes au-delà des 100000 premières n'ont pas été lues.</source>
            <translation>
                <numerusform>No se ha leído %n fila después de las 100000 primeras.</numerusform>
                <numerusform>No se han leído %n filas después de las 100000 primeras.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+3" />
            <source>Des champs trop longs ont été coupés.</source>
            <translation>Se han cortado algunos campos demasiado largos.</translation>
        </message>
        <message>
            <location line="+37" />
            <source>(aucune colonne)</source>
            <translation>(ninguna columna)</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Colonne %1</source>
            <translation>Columna %1</translation>
        </message>
        <message>
            <location line="+22" />
            <source>Aperçu des notes à importer</source>
            <translation>Vista previa de las notas que se van a importar</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Importer</source>
            <translation>Importar</translation>
        </message>
        <message>
            <location line="+25" />
            <source>Matière « %1 » :</source>
            <translation>Asignatura «%1»:</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Garder ce nom (sans tuile)</source>
            <translation>Mantener este nombre (sin ficha)</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Ne pas importer</source>
            <translation>No importar</translation>
        </message>
        <message>
            <location line="+66" />
            <source>Les notes n'ont pas pu être importées.</source>
            <translation>No se han podido importar las notas.</translation>
        </message>
        <message numerus="yes">
            <location line="+11" />
            <source>%n notes importées.</source>
            <translation>
                <numerusform>%n nota importada.</numerusform>
                <numerusform>%n notas importadas.</numerusform>
            </translation>
        </message>
        <message>
            <location line="+14" />
            <source>L'import n'a pas pu être annulé.</source>
            <translation>No se ha podido deshacer la importación.</translation>
        </message>
        <message>
            <location filename="../../screens/gradebook/progress_chart.cpp" line="-92" />
            <source> (date illisible)</source>
            <translation> (fecha ilegible)</translation>
        </message>
        <message>
            <location line="+22" />
            <source>%1 : aucune note</source>
            <translation>%1: ninguna nota</translation>
        </message>
        <message numerus="yes">
            <location line="+3" />
            <source>%1 : %n notes</source>
            <extracomment>A subject's name, then how many grades it has ("Maths : 8 notes").</extracomment>
            <translation>
                <numerusform>%1: %n nota</numerusform>
                <numerusform>%1: %n notas</numerusform>
            </translation>
        </message>
        <message>
            <location line="+8" />
            <source> le %1</source>
            <translation> el %1</translation>
        </message>
        <message>
            <location line="+2" />
            <source> du %1 au %2</source>
            <translation> del %1 al %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, moyenne %1/20</source>
            <translation>, media %1/20</translation>
        </message>
        <message>
            <location line="+3" />
            <source>, dernière note %1/%2</source>
            <translation>, última nota %1/%2</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Aucune note</source>
            <translation>Ninguna nota</translation>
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
            <translation>ninguna asignatura cuenta</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale : %1</source>
            <translation>Media general: %1</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne générale (%1) : %2</source>
            <translation>Media general (%1): %2</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne des matières, chacune comptée selon son coefficient.</source>
            <translation>Media de las asignaturas, cada una según su coeficiente.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Moyenne de toutes les notes : %1/20</source>
            <translation>Media de todas las notas: %1/20</translation>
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
            <translation>, no cuenta</translation>
        </message>
        <message numerus="yes">
            <location filename="../../screens/gradebook/terms_window.cpp" line="+7" />
            <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l'année ».</source>
            <translation>
                <numerusform>%n nota cuya fecha no se puede leer solo cuenta en «Todo el año».</numerusform>
                <numerusform>%n notas cuya fecha no se puede leer solo cuentan en «Todo el año».</numerusform>
            </translation>
        </message>
        <message>
            <location line="+20" />
            <source>Année en cours</source>
            <translation>Año en curso</translation>
        </message>
        <message>
            <location line="+3" />
            <source> (archivée)</source>
            <translation> (archivado)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Année scolaire affichée</source>
            <translation>Curso escolar mostrado</translation>
        </message>
        <message>
            <location line="+21" />
            <source>Année archivée : ses notes se consultent mais ne se modifient pas.</source>
            <translation>Año archivado: puedes ver sus notas pero no cambiarlas.</translation>
        </message>
        <message>
            <location line="+11" />
            <location line="+50" />
            <source>Toute l'année</source>
            <translation>Todo el año</translation>
        </message>
        <message>
            <location line="-44" />
            <source>Période affichée</source>
            <translation>Periodo mostrado</translation>
        </message>
    </context>
</TS>
