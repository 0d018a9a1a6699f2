<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr">
<context>
    <name>plumaro::Plumaro</name>
    <message numerus="yes">
        <location filename="../screens/workspace/search_screen.cpp" line="+35"/>
        <source>%Ln fichier(s) trouvé(s)</source>
        <translation>
            <numerusform>%Ln fichier trouvé</numerusform>
            <numerusform>%Ln fichiers trouvés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../app/store_bridge.cpp" line="+48"/>
        <source>%n matière(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n matière illisible a été laissée telle quelle dans %1</numerusform>
            <numerusform>%n matières illisibles ont été laissées telles quelles dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n note(s) illisible(s) laissée(s) telle(s) quelle(s) dans %1</source>
        <translation>
            <numerusform>%n note illisible a été laissée telle quelle dans %1</numerusform>
            <numerusform>%n notes illisibles ont été laissées telles quelles dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../app/sync_bridge.cpp" line="+50"/>
        <source>%n compte(s) repris de « %1 ».</source>
        <translation>
            <numerusform>%n compte a été repris de « %1 ».</numerusform>
            <numerusform>%n comptes ont été repris de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>%n matière a été reprise de « %1 ».</numerusform>
            <numerusform>%n matières ont été reprises de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n devoir(s) repris de « %1 ».</source>
        <translation>
            <numerusform>%n devoir a été repris de « %1 ».</numerusform>
            <numerusform>%n devoirs ont été repris de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n élément(s) de l&apos;agenda repris de « %1 ».</source>
        <translation>
            <numerusform>%n élément de l&apos;agenda a été repris de « %1 ».</numerusform>
            <numerusform>%n éléments de l&apos;agenda ont été repris de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n note(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>%n note a été reprise de « %1 ».</numerusform>
            <numerusform>%n notes ont été reprises de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/accounts/account_restore.cpp" line="+70"/>
        <source>%n note(s)</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n matière(s)</source>
        <translation>
            <numerusform>%n matière</numerusform>
            <numerusform>%n matières</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <location filename="../screens/workspace/import_window.cpp" line="+318"/>
        <source>%n fichier(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plumaro::agenda</name>
    <message numerus="yes">
        <location filename="../screens/agenda/calendar_files.cpp" line="+280"/>
        <source>%n éléments ont été ajoutés à l&apos;agenda.</source>
        <translation>
            <numerusform>%n élément a été ajouté à l&apos;agenda.</numerusform>
            <numerusform>%n éléments ont été ajoutés à l&apos;agenda.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../agenda/agenda_days.cpp" line="+161"/>
        <source>%n devoirs pour aujourd&apos;hui</source>
        <translation>
            <numerusform>%n devoir pour aujourd&apos;hui</numerusform>
            <numerusform>%n devoirs pour aujourd&apos;hui</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour demain</source>
        <translation>
            <numerusform>%n devoir pour demain</numerusform>
            <numerusform>%n devoirs pour demain</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n devoirs pour %1</source>
        <extracomment>%1 is the weekday (&quot;2 devoirs pour jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n devoir pour %1</numerusform>
            <numerusform>%n devoirs pour %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n contrôles aujourd&apos;hui</source>
        <translation>
            <numerusform>%n contrôle aujourd&apos;hui</numerusform>
            <numerusform>%n contrôles aujourd&apos;hui</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n contrôles demain</source>
        <translation>
            <numerusform>%n contrôle demain</numerusform>
            <numerusform>%n contrôles demain</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles %1</source>
        <extracomment>%1 is the weekday (&quot;1 contrôle jeudi&quot;).</extracomment>
        <translation>
            <numerusform>%n contrôle %1</numerusform>
            <numerusform>%n contrôles %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>%n devoirs</source>
        <translation>
            <numerusform>%n devoir</numerusform>
            <numerusform>%n devoirs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n contrôles</source>
        <translation>
            <numerusform>%n contrôle</numerusform>
            <numerusform>%n contrôles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plumaro::gradebook</name>
    <message numerus="yes">
        <location filename="../screens/gradebook/gradebook_screen.cpp" line="+141"/>
        <source>Y compris %n notes simulées, qui ne sont pas enregistrées.</source>
        <translation>
            <numerusform>Y compris 1 note simulée, qui n&apos;est pas enregistrée.</numerusform>
            <numerusform>Y compris %n notes simulées, qui ne sont pas enregistrées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n notes ne sont pas comptées : leur barème (« Sur ») n&apos;est pas un nombre positif.</source>
        <translation>
            <numerusform>1 note n&apos;est pas comptée : son barème (« Sur ») n&apos;est pas un nombre positif.</numerusform>
            <numerusform>%n notes ne sont pas comptées : leur barème (« Sur ») n&apos;est pas un nombre positif.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n notes ne sont pas comptées : leur valeur ou leur coefficient n&apos;est pas un nombre utilisable.</source>
        <translation>
            <numerusform>1 note n&apos;est pas comptée : sa valeur ou son coefficient n&apos;est pas un nombre utilisable.</numerusform>
            <numerusform>%n notes ne sont pas comptées : leur valeur ou leur coefficient n&apos;est pas un nombre utilisable.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/import_grades_window.cpp" line="+140"/>
        <source>%n notes seront importées.</source>
        <translation>
            <numerusform>1 note sera importée.</numerusform>
            <numerusform>%n notes seront importées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n notes déjà dans le carnet sont laissées de côté.</source>
        <translation>
            <numerusform>1 note déjà dans le carnet est laissée de côté.</numerusform>
            <numerusform>%n notes déjà dans le carnet sont laissées de côté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n lignes sont ignorées (voir « État »).</source>
        <translation>
            <numerusform>1 ligne est ignorée (voir « État »).</numerusform>
            <numerusform>%n lignes sont ignorées (voir « État »).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n lignes au-delà des 100000 premières n&apos;ont pas été lues.</source>
        <translation>
            <numerusform>1 ligne au-delà des 100000 premières n&apos;a pas été lue.</numerusform>
            <numerusform>%n lignes au-delà des 100000 premières n&apos;ont pas été lues.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+198"/>
        <source>%n notes importées.</source>
        <translation>
            <numerusform>1 note importée.</numerusform>
            <numerusform>%n notes importées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/progress_chart.cpp" line="+183"/>
        <source>%1 : %n notes</source>
        <extracomment>A subject&apos;s name, then how many grades it has (&quot;Maths : 8 notes&quot;).</extracomment>
        <translation>
            <numerusform>%1 : 1 note</numerusform>
            <numerusform>%1 : %n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/gradebook/terms_window.cpp" line="+123"/>
        <source>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l&apos;année ».</source>
        <translation>
            <numerusform>1 note dont la date ne peut pas être lue n&apos;est comptée que dans « Toute l&apos;année ».</numerusform>
            <numerusform>%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l&apos;année ».</numerusform>
        </translation>
    </message>
</context>
</TS>
