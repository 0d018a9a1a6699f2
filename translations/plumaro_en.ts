<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr">
<context>
    <name>plumaro::Plumaro</name>
    <message>
        <location filename="../screens/workspace/search_screen.cpp" line="+33"/>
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
</TS>
