<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BoxFacts</name>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>%1, %2 s ago</source>
        <translation>%1, il y a %2 s</translation>
    </message>
    <message>
        <source>%1, %2 min ago</source>
        <translation>%1, il y a %2 min</translation>
    </message>
    <message>
        <source>%1, %2 h ago</source>
        <translation>%1, il y a %2 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 j %2 h</translation>
    </message>
    <message>
        <source>not known until a picture has played</source>
        <translation>inconnu tant qu&apos;aucune image n&apos;a été lue</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>pas démarré</translation>
    </message>
    <message>
        <source>none seen</source>
        <translation>aucune vue</translation>
    </message>
    <message>
        <source>this program %1 · the box %2</source>
        <translation>ce programme %1 · le boîtier %2</translation>
    </message>
    <message>
        <source>this program %1 MiB · the box %2 of %3 MiB free</source>
        <translation>ce programme %1 Mio · le boîtier %2 sur %3 Mio libres</translation>
    </message>
    <message>
        <source>hardware, %1</source>
        <translation>matériel, %1</translation>
    </message>
</context>
<context>
    <name>BoxSettings</name>
    <message>
        <source>%1 is not a setting of this screen.</source>
        <translation>%1 n&apos;est pas un réglage de cet écran.</translation>
    </message>
    <message>
        <source>%1 sets this; change it there.</source>
        <translation>C&apos;est %1 qui le fixe ; changez-le là.</translation>
    </message>
</context>
<context>
    <name>CalibrationFrame</name>
    <message>
        <source>screen edge</source>
        <translation>bord de l&apos;écran</translation>
    </message>
    <message>
        <source>%1 % kept clear on each edge</source>
        <translation>%1 % laissés libres sur chaque bord</translation>
    </message>
    <message>
        <source>Move the red corners until they sit in the corners of the TV&apos;s picture: ▸ or ▴ out, ◂ or ▾ in. Select when they do.</source>
        <translation>Déplacez les coins rouges jusqu&apos;aux coins de l&apos;image du téléviseur : ▸ ou ▴ vers l&apos;extérieur, ◂ ou ▾ vers l&apos;intérieur. Validez quand ils y sont.</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>no broadcast scheduled</source>
        <translation>aucune diffusion prévue</translation>
    </message>
    <message>
        <source>last on the schedule · %1</source>
        <translation>dernière à la grille · %1</translation>
    </message>
    <message>
        <source>%1d %2</source>
        <translation>%1 j %2</translation>
    </message>
    <message>
        <source>ddd MMM d · h:mm AP</source>
        <translation>ddd d MMM · HH:mm</translation>
    </message>
    <message>
        <source>Next broadcast in %1, %2</source>
        <translation>Prochaine émission dans %1, %2</translation>
    </message>
    <message>
        <source>No broadcast scheduled, last on the schedule %1</source>
        <translation>Aucune émission prévue, la dernière était %1</translation>
    </message>
    <message>
        <source>No broadcast scheduled</source>
        <translation>Aucune émission prévue</translation>
    </message>
</context>
<context>
    <name>Cover</name>
    <message>
        <source>CIVIC SLOW-BURN</source>
        <translation>DRAME CIVIQUE AU LONG COURS</translation>
    </message>
    <message>
        <source>Slow Burn &amp; Study Sessions</source>
        <translation>Au long cours et séances de travail</translation>
    </message>
    <message>
        <source>URBAN PLANNING EPIC</source>
        <translation>ÉPOPÉE URBANISTIQUE</translation>
    </message>
    <message>
        <source>City-Building Epics</source>
        <translation>Épopées urbaines</translation>
    </message>
    <message>
        <source>HIGH-STAKES BUDGET HEIST</source>
        <translation>CASSE BUDGÉTAIRE À HAUT RISQUE</translation>
    </message>
    <message>
        <source>Money on the Table</source>
        <translation>L&apos;argent sur la table</translation>
    </message>
    <message>
        <source>COMMISSION NOIR</source>
        <translation>FILM NOIR DE COMMISSION</translation>
    </message>
    <message>
        <source>After Dark: Commission Noir</source>
        <translation>À la nuit tombée : film noir de commission</translation>
    </message>
    <message>
        <source>COMMITTEE PROCEDURAL</source>
        <translation>ENQUÊTE DE COMITÉ</translation>
    </message>
    <message>
        <source>Procedurals</source>
        <translation>Enquêtes et procédures</translation>
    </message>
    <message>
        <source>BOARDROOM THRILLER</source>
        <translation>THRILLER EN SALLE DU CONSEIL</translation>
    </message>
    <message>
        <source>Boardroom Thrillers</source>
        <translation>Thrillers en salle du conseil</translation>
    </message>
    <message>
        <source>CHAMBER DRAMA</source>
        <translation>DRAME DE SÉANCE</translation>
    </message>
    <message>
        <source>Chamber Drama — New Releases</source>
        <translation>Drame de séance — Nouveautés</translation>
    </message>
    <message>
        <source>MMMM d, yyyy</source>
        <comment>long date of a meeting</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>locale of the long date&apos;s month names</comment>
        <translation>fr_FR</translation>
    </message>
    <message>
        <source>, First Mate Yolenne dives for the sunken agenda while Captain Vessick raises his lantern over the murk of civic jargon. Tibbet tallies every vote from the wheelhouse of the steamboat &quot;Public Record.&quot; </source>
        <translation>, la seconde Yolenne plonge chercher l&apos;ordre du jour englouti pendant que le capitaine Vessick lève sa lanterne au-dessus des eaux troubles du jargon civique. Tibbet compte chaque vote depuis la timonerie du vapeur « Registre public ». </translation>
    </message>
    <message>
        <source> Captain Vessick and his crew sail the municipal waterways, lifting the fog off the public record so anyone can follow along.</source>
        <translation> Le capitaine Vessick et son équipage sillonnent les voies navigables municipales et lèvent le brouillard sur le registre public pour que chacun puisse suivre.</translation>
    </message>
    <message>
        <source>SPECIAL FEATURE: the original agenda packet is enclosed on this tape.</source>
        <translation>BONUS : le dossier original de l&apos;ordre du jour est joint à cette cassette.</translation>
    </message>
    <message>
        <source>Recorded live off the public record — no agenda packet located.</source>
        <translation>Enregistré en direct du registre public — aucun dossier d&apos;ordre du jour retrouvé.</translation>
    </message>
    <message>
        <source>When %1 convenes</source>
        <translation>Quand %1 se réunit</translation>
    </message>
    <message>
        <source>When %1 convenes on %2</source>
        <translation>Quand %1 se réunit le %2</translation>
    </message>
    <message>
        <source>PUBLIC GOVERNANCE — all citizens admitted</source>
        <translation>GOUVERNANCE PUBLIQUE — tous publics</translation>
    </message>
    <message>
        <source>NO RECESS — mature deliberation</source>
        <translation>SANS SUSPENSION — délibération pour adultes</translation>
    </message>
    <message>
        <source>QUORUM MET — viewer discretion advised</source>
        <translation>QUORUM ATTEINT — avertissement au public</translation>
    </message>
    <message>
        <source>FREEDOM OF INFO APPROVED</source>
        <translation>ACCÈS À L&apos;INFORMATION APPROUVÉ</translation>
    </message>
    <message>
        <source>The fog rolls in. The record rolls on.</source>
        <translation>Le brouillard tombe. Le registre tourne toujours.</translation>
    </message>
    <message>
        <source>One agenda. One lantern. No do-overs.</source>
        <translation>Un ordre du jour. Une lanterne. Pas de deuxième prise.</translation>
    </message>
    <message>
        <source>They came for the minutes. They stayed for the motion.</source>
        <translation>Ils sont venus pour le procès-verbal. Ils sont restés pour la motion.</translation>
    </message>
    <message>
        <source>Every vote leaves a wake.</source>
        <translation>Chaque vote laisse un sillage.</translation>
    </message>
    <message>
        <source>The public record — uncut, unrated, un-rewound.</source>
        <translation>Le registre public — sans coupe, sans classement, jamais rembobiné.</translation>
    </message>
    <message>
        <source>Somewhere past the murk, the truth makes quorum.</source>
        <translation>Au-delà des eaux troubles, la vérité atteint le quorum.</translation>
    </message>
    <message>
        <source>This session, the water rises.</source>
        <translation>À cette séance, l&apos;eau monte.</translation>
    </message>
    <message>
        <source>Captain Vessick lifts the fog — you take the notes.</source>
        <translation>Le capitaine Vessick lève le brouillard — à vous de prendre des notes.</translation>
    </message>
    <message>
        <source>Untitled Recording</source>
        <translation>Enregistrement sans titre</translation>
    </message>
    <message>
        <source>PUBLIC RECORD FEATURE</source>
        <translation>LONG MÉTRAGE DU REGISTRE PUBLIC</translation>
    </message>
    <message>
        <source>Staff Picks</source>
        <translation>Coups de cœur</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPage</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Last answer</source>
        <translation>Dernière réponse</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Dernière erreur</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Adresses</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Video decoder</source>
        <translation>Décodeur vidéo</translation>
    </message>
    <message>
        <source>HDMI-CEC</source>
        <translation>HDMI-CEC</translation>
    </message>
    <message>
        <source>Gamepads</source>
        <translation>Manettes</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En marche</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>event log · newest first</source>
        <translation>journal des événements · les plus récents d&apos;abord</translation>
    </message>
    <message>
        <source>No warnings since this program started.</source>
        <translation>Aucun avertissement depuis le démarrage de ce programme.</translation>
    </message>
</context>
<context>
    <name>HubCheck</name>
    <message>
        <source>The hub&apos;s certificate is made out to another name, not %1.</source>
        <translation>Le certificat du hub est établi pour un autre nom, pas pour %1.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate has expired.</source>
        <translation>Le certificat du hub a expiré.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate isn&apos;t signed by anyone this box trusts. If the hub has its own CA, put its file in %1/.</source>
        <translation>Le certificat du hub n&apos;est signé par personne en qui ce boîtier a confiance. Si le hub a sa propre autorité (CA), mettez son fichier dans %1/.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate can&apos;t be trusted (%1).</source>
        <translation>Le certificat du hub n&apos;est pas digne de confiance (%1).</translation>
    </message>
    <message>
        <source>Type the hub&apos;s address first.</source>
        <translation>Tapez d&apos;abord l&apos;adresse du hub.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; isn&apos;t an address a hub can have.</source>
        <translation>« %1 » n&apos;est pas une adresse qu&apos;un hub peut avoir.</translation>
    </message>
    <message>
        <source>A hub&apos;s address starts with https://.</source>
        <translation>L&apos;adresse d&apos;un hub commence par https://.</translation>
    </message>
    <message>
        <source>That address uses plain http. A hub on the network must use https.</source>
        <translation>Cette adresse utilise http non chiffré. Un hub sur le réseau doit utiliser https.</translation>
    </message>
    <message>
        <source>Type the hub&apos;s address alone, without a path.</source>
        <translation>Tapez l&apos;adresse du hub seule, sans chemin.</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Vérification de %1…</translation>
    </message>
    <message>
        <source>Nothing answered at %1. Is the hub running, and is the port right?</source>
        <translation>Rien n&apos;a répondu à %1. Le hub tourne-t-il, et le port est-il le bon ?</translation>
    </message>
    <message>
        <source>No computer called %1 was found on this network.</source>
        <translation>Aucun ordinateur nommé %1 n&apos;a été trouvé sur ce réseau.</translation>
    </message>
    <message>
        <source>%1 didn&apos;t answer in time.</source>
        <translation>%1 n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>%1 didn&apos;t speak https. Is it the hub&apos;s https port?</source>
        <translation>%1 n&apos;a pas parlé https. Est-ce le port https du hub ?</translation>
    </message>
    <message>
        <source>%1 can&apos;t be reached: %2</source>
        <translation>%1 est injoignable : %2</translation>
    </message>
    <message>
        <source>Something answered at %1, but not as a Quillbay hub.</source>
        <translation>Quelque chose a répondu à %1, mais pas comme un hub Quillbay.</translation>
    </message>
    <message>
        <source>Something answered at %1, but not as a Quillbay hub (it said %2).</source>
        <translation>Quelque chose a répondu à %1, mais pas comme un hub Quillbay (réponse %2).</translation>
    </message>
    <message>
        <source>Found the hub at %1.</source>
        <translation>Hub trouvé à %1.</translation>
    </message>
</context>
<context>
    <name>HubError</name>
    <message>
        <source>The hub answered %1.</source>
        <translation>Le serveur a répondu %1.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>La requête a expiré.</translation>
    </message>
    <message>
        <source>The hub sent something this app couldn&apos;t read.</source>
        <translation>Le serveur a envoyé une réponse que cette application ne sait pas lire.</translation>
    </message>
    <message>
        <source>The hub sent more than this app can read.</source>
        <translation>Le serveur a envoyé plus que cette application ne peut lire.</translation>
    </message>
    <message>
        <source>That address didn&apos;t resolve.</source>
        <translation>Cette adresse est introuvable.</translation>
    </message>
</context>
<context>
    <name>HubPicker</name>
    <message>
        <source>hubs on this network</source>
        <translation>hubs sur ce réseau</translation>
    </message>
    <message>
        <source>This box can&apos;t look for hubs: the Avahi daemon isn&apos;t running. Type the hub&apos;s address instead.</source>
        <translation>Ce boîtier ne peut pas chercher de hubs : le service Avahi ne tourne pas. Tapez plutôt l&apos;adresse du hub.</translation>
    </message>
    <message>
        <source>Looking for hubs on this network failed. Type the hub&apos;s address instead.</source>
        <translation>La recherche de hubs sur ce réseau a échoué. Tapez plutôt l&apos;adresse du hub.</translation>
    </message>
    <message>
        <source>Looking for hubs on this network…</source>
        <translation>Recherche de hubs sur ce réseau…</translation>
    </message>
    <message>
        <source>Type an address</source>
        <translation>Taper une adresse</translation>
    </message>
    <message>
        <source>the hub&apos;s address</source>
        <translation>l&apos;adresse du hub</translation>
    </message>
    <message>
        <source>hub.example.org or 10.0.0.5:8443</source>
        <translation>hub.example.org ou 10.0.0.5:8443</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>A hub with a certificate of its own CA: put the CA&apos;s file (.pem or .crt) in %1/ on this box, and it is trusted from the next start.</source>
        <translation>Un hub dont le certificat vient de sa propre autorité : mettez le fichier de l&apos;autorité (.pem ou .crt) dans %1/ sur ce boîtier, il sera reconnu dès le prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>InformationPanel</name>
    <message>
        <source>No captions for this tape</source>
        <translation>Pas de sous-titres pour cette cassette</translation>
    </message>
    <message>
        <source>Captions on</source>
        <translation>Sous-titres activés</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Sous-titres désactivés</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VITESSE</translation>
    </message>
</context>
<context>
    <name>LandingView</name>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Le Journal de 17 h</translation>
    </message>
    <message>
        <source>Reelhaven Home Video</source>
        <translation>Vidéoclub Reelhaven</translation>
    </message>
    <message>
        <source>Tuning in…</source>
        <translation>Syntonisation…</translation>
    </message>
    <message>
        <source>Press ▶︎ to refresh</source>
        <translation>Appuyez sur ▶︎ pour actualiser</translation>
    </message>
</context>
<context>
    <name>LowerThird</name>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECT</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Le Journal de 17 h</translation>
    </message>
</context>
<context>
    <name>MarketPicker</name>
    <message>
        <source>All markets</source>
        <translation>Tous les marchés</translation>
    </message>
</context>
<context>
    <name>MpvEngine</name>
    <message>
        <source>The hub doesn&apos;t have this tape&apos;s stream.</source>
        <translation>Le serveur n&apos;a pas le flux de cette cassette.</translation>
    </message>
    <message>
        <source>The hub couldn&apos;t send this tape&apos;s stream just now.</source>
        <translation>Le serveur n&apos;a pas pu envoyer le flux de cette cassette pour l&apos;instant.</translation>
    </message>
    <message>
        <source>The hub wouldn&apos;t send this tape&apos;s stream.</source>
        <translation>Le serveur a refusé d&apos;envoyer le flux de cette cassette.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate couldn&apos;t be trusted, so the tape wasn&apos;t played.</source>
        <translation>Le certificat du serveur n&apos;est pas fiable : la cassette n&apos;a pas été lue.</translation>
    </message>
    <message>
        <source>The tape couldn&apos;t be reached.</source>
        <translation>Impossible d&apos;atteindre la cassette.</translation>
    </message>
</context>
<context>
    <name>NewsDoor</name>
    <message>
        <source>The tower is lit — tune in.</source>
        <translation>L&apos;émetteur est allumé — branchez-vous.</translation>
    </message>
    <message>
        <source>Next broadcast · %1</source>
        <translation>Prochaine diffusion · %1</translation>
    </message>
    <message>
        <source>The tower is dark. Colour bars and a countdown until it isn&apos;t.</source>
        <translation>L&apos;émetteur est éteint. Mire de barres et compte à rebours en attendant.</translation>
    </message>
    <message>
        <source>on air</source>
        <translation>à l&apos;antenne</translation>
    </message>
    <message>
        <source>standby</source>
        <translation>en veille</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECT</translation>
    </message>
    <message>
        <source>5 O&apos;CLOCK NEWS</source>
        <translation>LE JOURNAL DE 17 H</translation>
    </message>
    <message>
        <source>Quillbay Television</source>
        <translation>Télévision de Quillbay</translation>
    </message>
    <message>
        <source>No word from the tower — the hub can&apos;t be reached right now.</source>
        <translation>Aucune nouvelle de la tour — le hub est injoignable pour le moment.</translation>
    </message>
    <message>
        <source>no signal</source>
        <translation>pas de signal</translation>
    </message>
</context>
<context>
    <name>NewsText</name>
    <message>
        <source>THIS IS THE 5 O&apos;CLOCK NEWS · QUILLBAY TELEVISION · </source>
        <translation>VOICI LE JOURNAL DE 17 H · TÉLÉVISION DE QUILLBAY · </translation>
    </message>
</context>
<context>
    <name>NewsView</name>
    <message>
        <source>Channel %1, %2</source>
        <translation>Chaîne %1, %2</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En direct</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Le Journal de 17 h</translation>
    </message>
    <message>
        <source>Checking the tower</source>
        <translation>Vérification de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Off the air</source>
        <translation>Hors antenne</translation>
    </message>
    <message>
        <source>Captions on</source>
        <translation>Sous-titres activés</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Sous-titres désactivés</translation>
    </message>
</context>
<context>
    <name>OnAirLamp</name>
    <message>
        <source>ON AIR</source>
        <translation>À L&apos;ANTENNE</translation>
    </message>
    <message>
        <source>OFF AIR</source>
        <translation>HORS ANTENNE</translation>
    </message>
</context>
<context>
    <name>PinPad</name>
    <message>
        <source>Settings PIN</source>
        <translation>Code des réglages</translation>
    </message>
    <message>
        <source>settings pin</source>
        <translation>code des réglages</translation>
    </message>
    <message>
        <source>That PIN isn&apos;t right.</source>
        <translation>Ce code n&apos;est pas le bon.</translation>
    </message>
    <message>
        <source>Type the PIN with the digits, then press select.</source>
        <translation>Tapez le code avec les chiffres, puis validez.</translation>
    </message>
</context>
<context>
    <name>PlayerContainer</name>
    <message>
        <source>Captions on</source>
        <translation>Sous-titres activés</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Sous-titres désactivés</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>PAUSED</source>
        <translation>EN PAUSE</translation>
    </message>
</context>
<context>
    <name>ReelhavenView</name>
    <message>
        <source>Be kind, rewind — the public record keeps rolling after the credits.</source>
        <translation>Soyez sympa, rembobinez — le registre public continue de tourner après le générique.</translation>
    </message>
    <message>
        <source>no late fees · the night clerk never closes the till</source>
        <translation>pas de frais de retard · le commis de nuit ne ferme jamais la caisse</translation>
    </message>
    <message>
        <source>No tapes on the shelf for this view.</source>
        <translation>Aucune cassette en rayon pour cette vue.</translation>
    </message>
</context>
<context>
    <name>SearchKeyboard</name>
    <message>
        <source>Keyboard</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>effacer</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>SettingRow</name>
    <message>
        <source>set by %1</source>
        <translation>fixé par %1</translation>
    </message>
    <message>
        <source>select to apply; the program starts anew</source>
        <translation>validez pour appliquer ; le programme redémarre</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>diagnostics</source>
        <translation>diagnostic</translation>
    </message>
    <message>
        <source>the hub</source>
        <translation>le hub</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>réglages</translation>
    </message>
    <message>
        <source>What this box knows</source>
        <translation>Ce que sait ce boîtier</translation>
    </message>
    <message>
        <source>QuillbayTV on this box</source>
        <translation>QuillbayTV sur ce boîtier</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Shop opens on</source>
        <translation>La boutique ouvre sur</translation>
    </message>
    <message>
        <source>All markets</source>
        <translation>Tous les marchés</translation>
    </message>
    <message>
        <source>Lock the shop on that market</source>
        <translation>Bloquer la boutique sur ce marché</translation>
    </message>
    <message>
        <source>off</source>
        <translation>non</translation>
    </message>
    <message>
        <source>on</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>the system&apos;s</source>
        <translation>celle du système</translation>
    </message>
    <message>
        <source>Captions until the viewer chooses</source>
        <translation>Sous-titres tant que le spectateur n&apos;a pas choisi</translation>
    </message>
    <message>
        <source>Text contrast</source>
        <translation>Contraste du texte</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>high</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>full</source>
        <translation>complet</translation>
    </message>
    <message>
        <source>reduced</source>
        <translation>réduit</translation>
    </message>
    <message>
        <source>Screen edge (overscan)</source>
        <translation>Bord de l&apos;écran (surbalayage)</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>TV remote over HDMI-CEC</source>
        <translation>Télécommande du téléviseur par HDMI-CEC</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>Quit QuillbayTV</source>
        <translation>Quitter QuillbayTV</translation>
    </message>
    <message>
        <source>Starting anew with the new setting…</source>
        <translation>Redémarrage avec le nouveau réglage…</translation>
    </message>
    <message>
        <source>◂ ▸ change a setting at once; it is kept in %1.</source>
        <translation>◂ ▸ changent un réglage aussitôt ; il est gardé dans %1.</translation>
    </message>
</context>
<context>
    <name>SetupView</name>
    <message>
        <source>Set up this television</source>
        <translation>Configurer ce téléviseur</translation>
    </message>
    <message>
        <source>Choose the hub this box shows. Arrows move, select chooses, back returns.</source>
        <translation>Choisissez le hub que ce boîtier affiche. Les flèches déplacent, valider choisit, retour revient.</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n autre</numerusform>
            <numerusform> +%n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RentalHeader</name>
    <message>
        <source>HOME VIDEO</source>
        <translation>VIDÉOCLUB</translation>
    </message>
    <message>
        <source>open 24 hrs</source>
        <translation>ouvert 24 h/24</translation>
    </message>
    <message>
        <source>Search the stacks</source>
        <translation>Fouiller les rayons</translation>
    </message>
</context>
<context>
    <name>RentalText</name>
    <message numerus="yes">
        <source>%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.</source>
        <translation>
            <numerusform>%1 cassette en rayon — prenez-en une et glissez-la dans le magnétoscope. Chaque cassette se regarde sur ce téléviseur.</numerusform>
            <numerusform>%1 cassettes en rayon — prenez-en une et glissez-la dans le magnétoscope. Chaque cassette se regarde sur ce téléviseur.</numerusform>
        </translation>
    </message>
    <message>
        <source>Can be played</source>
        <translation>Lecture possible</translation>
    </message>
    <message>
        <source>No playable copy</source>
        <translation>Aucune copie lisible</translation>
    </message>
    <message>
        <source>%1, 1 tape</source>
        <translation>%1, 1 cassette</translation>
    </message>
    <message>
        <source>%1, %2 tapes</source>
        <translation>%1, %2 cassettes</translation>
    </message>
</context>
<context>
    <name>StandbyCard</name>
    <message>
        <source>5 O&apos;CLOCK NEWS</source>
        <translation>LE JOURNAL DE 17 H</translation>
    </message>
    <message>
        <source>Quillbay Television</source>
        <translation>Télévision de Quillbay</translation>
    </message>
    <message>
        <source>CHECKING THE TOWER…</source>
        <translation>VÉRIFICATION DE L&apos;ÉMETTEUR…</translation>
    </message>
    <message>
        <source>TRANSMISSION WILL RESUME — THIS SET IS WATCHING THE TOWER</source>
        <translation>LA TRANSMISSION VA REPRENDRE — CE TÉLÉVISEUR SURVEILLE L&apos;ÉMETTEUR</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News, off the air</source>
        <translation>Le Journal de 17 h, hors antenne</translation>
    </message>
    <message>
        <source>Checking the tower</source>
        <translation>Vérification de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Transmission will resume</source>
        <translation>La transmission va reprendre</translation>
    </message>
    <message>
        <source>The hub can&apos;t be reached right now</source>
        <translation>Le hub est injoignable pour le moment</translation>
    </message>
    <message>
        <source>THE HUB CAN&apos;T BE REACHED RIGHT NOW — THIS SET KEEPS TRYING</source>
        <translation>LE HUB EST INJOIGNABLE POUR LE MOMENT — CE POSTE RÉESSAIE</translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>Checking the shelves…</source>
        <translation>Inspection des rayons…</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Shelves from earlier — the hub can&apos;t be reached right now.</source>
        <translation>Rayons d&apos;avant — le serveur est injoignable pour le moment.</translation>
    </message>
</context>
<context>
    <name>StoreDoor</name>
    <message>
        <source>Checking what&apos;s on the shelf…</source>
        <translation>Coup d&apos;œil sur les rayons…</translation>
    </message>
    <message numerus="yes">
        <source>%1 tapes in stock</source>
        <translation>
            <numerusform>%1 cassette en rayon</numerusform>
            <numerusform>%1 cassettes en rayon</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 markets</source>
        <translation>
            <numerusform>%1 marché</numerusform>
            <numerusform>%1 marchés</numerusform>
        </translation>
    </message>
    <message>
        <source>every one plays right here</source>
        <translation>toutes se regardent ici même</translation>
    </message>
    <message>
        <source>open 24 hrs</source>
        <translation>ouvert 24 h/24</translation>
    </message>
    <message>
        <source>home video</source>
        <translation>vidéoclub</translation>
    </message>
    <message>
        <source>Public-meeting rentals · Be Kind, Please Rewind</source>
        <translation>Location de séances publiques · Soyez sympa, rembobinez</translation>
    </message>
    <message>
        <source>Shelves from earlier — the hub can&apos;t be reached right now.</source>
        <translation>Rayons d&apos;avant — le serveur est injoignable pour le moment.</translation>
    </message>
    <message>
        <source>The hub can&apos;t be reached right now.</source>
        <translation>Le hub est injoignable pour le moment.</translation>
    </message>
</context>
<context>
    <name>TapeDetailView</name>
    <message>
        <source>RATED %1</source>
        <translation>CLASSÉ %1</translation>
    </message>
    <message>
        <source>%1 MODE</source>
        <translation>MODE %1</translation>
    </message>
    <message>
        <source>◈ AGENDA ENCLOSED</source>
        <translation>◈ ORDRE DU JOUR INCLUS</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>Resume at %1</source>
        <translation>Reprendre à %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Recommencer</translation>
    </message>
    <message>
        <source>Push it in</source>
        <translation>Insérer la cassette</translation>
    </message>
    <message>
        <source>Read the transcript</source>
        <translation>Lire la transcription</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Instance</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Marché</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Tape size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcription</translation>
    </message>
    <message>
        <source>Searchable transcript on file (CC)</source>
        <translation>Transcription consultable disponible (CC)</translation>
    </message>
    <message>
        <source>None harvested</source>
        <translation>Aucune recueillie</translation>
    </message>
    <message>
        <source>Bonus materials</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Cat. %1</source>
        <translation>Réf. %1</translation>
    </message>
</context>
<context>
    <name>TapeFormat</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Sous-titre</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Éditeur</translation>
    </message>
    <message>
        <source>Reelhaven Home Video</source>
        <translation>Vidéoclub Reelhaven</translation>
    </message>
</context>
<context>
    <name>TapePlayerView</name>
    <message>
        <source>This tape has no playable copy on the shelf.</source>
        <translation>Cette cassette n&apos;a aucune copie lisible en rayon.</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Lecture : %1</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Chargement de %1</translation>
    </message>
    <message>
        <source>Loading the tape…</source>
        <translation>Chargement de la cassette…</translation>
    </message>
</context>
<context>
    <name>TapeSearchView</name>
    <message>
        <source>Search the stacks</source>
        <translation>Fouiller les rayons</translation>
    </message>
    <message>
        <source>A name, a street, a motion — titles and spoken transcripts both.</source>
        <translation>Un nom, une rue, une motion — dans les titres comme dans les paroles.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>No tapes match “%1”. Try a different word.</source>
        <translation>Aucune cassette ne correspond à « %1 ». Essayez un autre mot.</translation>
    </message>
    <message numerus="yes">
        <source>%n tapes found</source>
        <translation>
            <numerusform>%n cassette trouvée</numerusform>
            <numerusform>%n cassettes trouvées</numerusform>
        </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>TapeTexts</name>
    <message>
        <source>%1 GB · self-hosted</source>
        <translation>%1 Go · hébergé sur place</translation>
    </message>
    <message>
        <source>%1 MB · self-hosted</source>
        <translation>%1 Mo · hébergé sur place</translation>
    </message>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n autre</numerusform>
            <numerusform> +%n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>RUNS %1</source>
        <translation>DURÉE %1</translation>
    </message>
    <message>
        <source>%1 MIN</source>
        <translation>%1 MIN</translation>
    </message>
</context>
<context>
    <name>TrackingCard</name>
    <message>
        <source>TRACKING</source>
        <translation>ALIGNEMENT</translation>
    </message>
    <message>
        <source>Back to the shelves</source>
        <translation>Retour aux rayons</translation>
    </message>
</context>
<context>
    <name>TranscriptLoader</name>
    <message>
        <source>No transcript has been harvested for this tape yet.</source>
        <translation>Aucune transcription n&apos;a encore été recueillie pour cette cassette.</translation>
    </message>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 mot</numerusform>
            <numerusform>%1 mots</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the transcript. %1</source>
        <translation>Impossible d&apos;obtenir la transcription. %1</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>THE SPOKEN RECORD</source>
        <translation>LE COMPTE RENDU PARLÉ</translation>
    </message>
    <message>
        <source>Pulling the transcript…</source>
        <translation>On sort la transcription…</translation>
    </message>
    <message>
        <source>Back to the tape</source>
        <translation>Retour à la cassette</translation>
    </message>
    <message>
        <source>No more matches</source>
        <translation>Aucune autre occurrence</translation>
    </message>
    <message>
        <source>Match %1 of %2</source>
        <translation>Occurrence %1 sur %2</translation>
    </message>
</context>
<context>
    <name>TransportControls</name>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Lecture en cours</translation>
    </message>
    <message>
        <source>Elapsed %1</source>
        <translation>Écoulé %1</translation>
    </message>
    <message>
        <source>Remaining %1</source>
        <translation>Restant %1</translation>
    </message>
    <message>
        <source>↓ INFO</source>
        <translation>↓ INFO</translation>
    </message>
    <message>
        <source>Down for the tape&apos;s information</source>
        <translation>Bas pour les informations de la cassette</translation>
    </message>
    <message>
        <source>Jumping to %1</source>
        <translation>Saut à %1</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation>Vitesse %1</translation>
    </message>
</context>
<context>
    <name>TunerStations</name>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Le Journal de 17 h</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Chaîne %1</translation>
    </message>
</context>
<context>
    <name>TunerStrip</name>
    <message>
        <source>channels</source>
        <translation>chaînes</translation>
    </message>
    <message>
        <source>Channel %1, %2</source>
        <translation>Chaîne %1, %2</translation>
    </message>
</context>
<context>
    <name>VHSBoxFront</name>
    <message>
        <source>RATED %1 · %2 MIN · %3</source>
        <translation>CLASSÉ %1 · %2 MIN · %3</translation>
    </message>
</context>
<context>
    <name>VideoPlayer</name>
    <message>
        <source>The video player could not be started.</source>
        <translation>Le lecteur vidéo n&apos;a pas pu démarrer.</translation>
    </message>
</context>
</TS>
