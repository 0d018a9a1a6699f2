<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="fr">
<context>
    <name>plumaro::Plumaro</name>
    <message>
        <location filename="../screens/workspace/search_screen.cpp" line="+33"/>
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
</TS>
