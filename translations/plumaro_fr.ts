<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr">
<context>
    <name>plumaro::Plumaro</name>
    <message numerus="yes">
        <location filename="../screens/workspace/search_screen.cpp" line="+34"/>
        <source>%Ln fichier(s) trouvé(s)</source>
        <translation>
            <numerusform>%Ln fichier trouvé</numerusform>
            <numerusform>%Ln fichiers trouvés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../app/store_bridge.cpp" line="+39"/>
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
        <location filename="../app/sync_bridge.cpp" line="+39"/>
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
        <location line="+4"/>
        <source>%n note(s) reprise(s) de « %1 ».</source>
        <translation>
            <numerusform>%n note a été reprise de « %1 ».</numerusform>
            <numerusform>%n notes ont été reprises de « %1 ».</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../screens/accounts/account_restore.cpp" line="+65"/>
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
        <location filename="../screens/workspace/import_window.cpp" line="+307"/>
        <source>%n fichier(s)</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
</context>
</TS>
