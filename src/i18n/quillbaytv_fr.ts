<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
        <source>That address didn&apos;t resolve.</source>
        <translation>Cette adresse est introuvable.</translation>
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
    <name>ShopHeader</name>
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
    <name>ShopText</name>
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
