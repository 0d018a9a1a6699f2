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
</context>
</TS>
