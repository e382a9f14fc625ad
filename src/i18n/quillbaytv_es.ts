<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>BoxFacts</name>
    <message>
        <source>never</source>
        <translation>nunca</translation>
    </message>
    <message>
        <source>%1, %2 s ago</source>
        <translation>%1, hace %2 s</translation>
    </message>
    <message>
        <source>%1, %2 min ago</source>
        <translation>%1, hace %2 min</translation>
    </message>
    <message>
        <source>%1, %2 h ago</source>
        <translation>%1, hace %2 h</translation>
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
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>not known until a picture has played</source>
        <translation>se sabrá cuando se haya visto una imagen</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>sin iniciar</translation>
    </message>
    <message>
        <source>none seen</source>
        <translation>ninguno visto</translation>
    </message>
    <message>
        <source>this program %1 · the box %2</source>
        <translation>este programa %1 · el equipo %2</translation>
    </message>
    <message>
        <source>this program %1 MiB · the box %2 of %3 MiB free</source>
        <translation>este programa %1 MiB · el equipo %2 de %3 MiB libres</translation>
    </message>
    <message>
        <source>hardware, %1</source>
        <translation>por hardware, %1</translation>
    </message>
</context>
<context>
    <name>BoxSettings</name>
    <message>
        <source>%1 is not a setting of this screen.</source>
        <translation>%1 no es un ajuste de esta pantalla.</translation>
    </message>
    <message>
        <source>%1 sets this; change it there.</source>
        <translation>Lo fija %1; cámbielo allí.</translation>
    </message>
</context>
<context>
    <name>CalibrationFrame</name>
    <message>
        <source>screen edge</source>
        <translation>borde de la pantalla</translation>
    </message>
    <message>
        <source>%1 % kept clear on each edge</source>
        <translation>%1 % libre en cada borde</translation>
    </message>
    <message>
        <source>Move the red corners until they sit in the corners of the TV&apos;s picture: ▸ or ▴ out, ◂ or ▾ in. Select when they do.</source>
        <translation>Mueva las esquinas rojas hasta que queden en las esquinas de la imagen del televisor: ▸ o ▴ hacia fuera, ◂ o ▾ hacia dentro. Pulse seleccionar cuando estén.</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>no broadcast scheduled</source>
        <translation>ninguna emisión programada</translation>
    </message>
    <message>
        <source>last on the schedule · %1</source>
        <translation>la última de la programación · %1</translation>
    </message>
    <message>
        <source>%1d %2</source>
        <translation>%1 d %2</translation>
    </message>
    <message>
        <source>ddd MMM d · h:mm AP</source>
        <translation>ddd d MMM · H:mm</translation>
    </message>
    <message>
        <source>Next broadcast in %1, %2</source>
        <translation>Próxima emisión en %1, %2</translation>
    </message>
    <message>
        <source>No broadcast scheduled, last on the schedule %1</source>
        <translation>Ninguna emisión programada, la última fue %1</translation>
    </message>
    <message>
        <source>No broadcast scheduled</source>
        <translation>Ninguna emisión programada</translation>
    </message>
</context>
<context>
    <name>Cover</name>
    <message>
        <source>CIVIC SLOW-BURN</source>
        <translation>DRAMA CÍVICO A FUEGO LENTO</translation>
    </message>
    <message>
        <source>Slow Burn &amp; Study Sessions</source>
        <translation>A fuego lento y sesiones de estudio</translation>
    </message>
    <message>
        <source>URBAN PLANNING EPIC</source>
        <translation>ÉPICA DE URBANISMO</translation>
    </message>
    <message>
        <source>City-Building Epics</source>
        <translation>Épicas de ciudad</translation>
    </message>
    <message>
        <source>HIGH-STAKES BUDGET HEIST</source>
        <translation>GRAN GOLPE PRESUPUESTARIO</translation>
    </message>
    <message>
        <source>Money on the Table</source>
        <translation>Dinero sobre la mesa</translation>
    </message>
    <message>
        <source>COMMISSION NOIR</source>
        <translation>CINE NEGRO DE COMISIÓN</translation>
    </message>
    <message>
        <source>After Dark: Commission Noir</source>
        <translation>De madrugada: cine negro de comisión</translation>
    </message>
    <message>
        <source>COMMITTEE PROCEDURAL</source>
        <translation>POLICIACO DE COMITÉ</translation>
    </message>
    <message>
        <source>Procedurals</source>
        <translation>Series de procedimiento</translation>
    </message>
    <message>
        <source>BOARDROOM THRILLER</source>
        <translation>THRILLER DE SALA DE JUNTAS</translation>
    </message>
    <message>
        <source>Boardroom Thrillers</source>
        <translation>Thrillers de sala de juntas</translation>
    </message>
    <message>
        <source>CHAMBER DRAMA</source>
        <translation>DRAMA DE PLENO</translation>
    </message>
    <message>
        <source>Chamber Drama — New Releases</source>
        <translation>Drama de pleno — Novedades</translation>
    </message>
    <message>
        <source>MMMM d, yyyy</source>
        <comment>long date of a meeting</comment>
        <translation>d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>en_US</source>
        <comment>locale of the long date&apos;s month names</comment>
        <translation>es_ES</translation>
    </message>
    <message>
        <source>, First Mate Yolenne dives for the sunken agenda while Captain Vessick raises his lantern over the murk of civic jargon. Tibbet tallies every vote from the wheelhouse of the steamboat &quot;Public Record.&quot; </source>
        <translation>, la primera oficial Yolenne bucea en busca del orden del día hundido mientras el capitán Vessick alza su farol sobre las aguas turbias de la jerga cívica. Tibbet cuenta cada voto desde la timonera del vapor &quot;Registro Público&quot;. </translation>
    </message>
    <message>
        <source> Captain Vessick and his crew sail the municipal waterways, lifting the fog off the public record so anyone can follow along.</source>
        <translation> El capitán Vessick y su tripulación navegan por las aguas municipales y levantan la niebla del registro público para que cualquiera pueda seguirlo.</translation>
    </message>
    <message>
        <source>SPECIAL FEATURE: the original agenda packet is enclosed on this tape.</source>
        <translation>CONTENIDO ESPECIAL: esta cinta incluye la documentación original del orden del día.</translation>
    </message>
    <message>
        <source>Recorded live off the public record — no agenda packet located.</source>
        <translation>Grabada en directo del registro público — no se encontró la documentación del orden del día.</translation>
    </message>
    <message>
        <source>When %1 convenes</source>
        <translation>Cuando %1 se reúne</translation>
    </message>
    <message>
        <source>When %1 convenes on %2</source>
        <translation>Cuando %1 se reúne el %2</translation>
    </message>
    <message>
        <source>PUBLIC GOVERNANCE — all citizens admitted</source>
        <translation>GOBIERNO PÚBLICO — apta para toda la ciudadanía</translation>
    </message>
    <message>
        <source>NO RECESS — mature deliberation</source>
        <translation>SIN RECESO — deliberación para adultos</translation>
    </message>
    <message>
        <source>QUORUM MET — viewer discretion advised</source>
        <translation>HAY QUÓRUM — se recomienda discreción</translation>
    </message>
    <message>
        <source>FREEDOM OF INFO APPROVED</source>
        <translation>APROBADA POR TRANSPARENCIA</translation>
    </message>
    <message>
        <source>The fog rolls in. The record rolls on.</source>
        <translation>Llega la niebla. El acta sigue rodando.</translation>
    </message>
    <message>
        <source>One agenda. One lantern. No do-overs.</source>
        <translation>Un orden del día. Un farol. Sin segundas tomas.</translation>
    </message>
    <message>
        <source>They came for the minutes. They stayed for the motion.</source>
        <translation>Vinieron por el acta. Se quedaron por la moción.</translation>
    </message>
    <message>
        <source>Every vote leaves a wake.</source>
        <translation>Cada voto deja su estela.</translation>
    </message>
    <message>
        <source>The public record — uncut, unrated, un-rewound.</source>
        <translation>El registro público — sin cortes, sin clasificar, sin rebobinar.</translation>
    </message>
    <message>
        <source>Somewhere past the murk, the truth makes quorum.</source>
        <translation>Más allá de las aguas turbias, la verdad hace quórum.</translation>
    </message>
    <message>
        <source>This session, the water rises.</source>
        <translation>En esta sesión, sube el agua.</translation>
    </message>
    <message>
        <source>Captain Vessick lifts the fog — you take the notes.</source>
        <translation>El capitán Vessick despeja la niebla — usted toma nota.</translation>
    </message>
    <message>
        <source>Untitled Recording</source>
        <translation>Grabación sin título</translation>
    </message>
    <message>
        <source>PUBLIC RECORD FEATURE</source>
        <translation>LARGOMETRAJE DEL REGISTRO PÚBLICO</translation>
    </message>
    <message>
        <source>Staff Picks</source>
        <translation>Recomendados de la casa</translation>
    </message>
</context>
<context>
    <name>DiagnosticsPage</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Last answer</source>
        <translation>Última respuesta</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Último error</translation>
    </message>
    <message>
        <source>Addresses</source>
        <translation>Direcciones</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Video decoder</source>
        <translation>Decodificador de vídeo</translation>
    </message>
    <message>
        <source>HDMI-CEC</source>
        <translation>HDMI-CEC</translation>
    </message>
    <message>
        <source>Gamepads</source>
        <translation>Mandos de juego</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En marcha</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>event log · newest first</source>
        <translation>registro de eventos · los más recientes primero</translation>
    </message>
    <message>
        <source>No warnings since this program started.</source>
        <translation>Ningún aviso desde que se inició este programa.</translation>
    </message>
</context>
<context>
    <name>HubCheck</name>
    <message>
        <source>The hub&apos;s certificate is made out to another name, not %1.</source>
        <translation>El certificado del hub está emitido a otro nombre, no a %1.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate has expired.</source>
        <translation>El certificado del hub ha caducado.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate isn&apos;t signed by anyone this box trusts. If the hub has its own CA, put its file in %1/.</source>
        <translation>El certificado del hub no lo firma nadie en quien confíe este equipo. Si el hub tiene su propia CA, ponga su archivo en %1/.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate can&apos;t be trusted (%1).</source>
        <translation>No se puede confiar en el certificado del hub (%1).</translation>
    </message>
    <message>
        <source>Type the hub&apos;s address first.</source>
        <translation>Escriba primero la dirección del hub.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; isn&apos;t an address a hub can have.</source>
        <translation>«%1» no es una dirección que pueda tener un hub.</translation>
    </message>
    <message>
        <source>A hub&apos;s address starts with https://.</source>
        <translation>La dirección de un hub empieza por https://.</translation>
    </message>
    <message>
        <source>That address uses plain http. A hub on the network must use https.</source>
        <translation>Esa dirección usa http sin cifrar. Un hub en la red debe usar https.</translation>
    </message>
    <message>
        <source>Type the hub&apos;s address alone, without a path.</source>
        <translation>Escriba solo la dirección del hub, sin ruta.</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Comprobando %1…</translation>
    </message>
    <message>
        <source>Nothing answered at %1. Is the hub running, and is the port right?</source>
        <translation>Nada respondió en %1. ¿Está en marcha el hub y es correcto el puerto?</translation>
    </message>
    <message>
        <source>No computer called %1 was found on this network.</source>
        <translation>No se encontró ningún equipo llamado %1 en esta red.</translation>
    </message>
    <message>
        <source>%1 didn&apos;t answer in time.</source>
        <translation>%1 no respondió a tiempo.</translation>
    </message>
    <message>
        <source>%1 didn&apos;t speak https. Is it the hub&apos;s https port?</source>
        <translation>%1 no habló https. ¿Es el puerto https del hub?</translation>
    </message>
    <message>
        <source>%1 can&apos;t be reached: %2</source>
        <translation>No se puede llegar a %1: %2</translation>
    </message>
    <message>
        <source>Something answered at %1, but not as a Quillbay hub.</source>
        <translation>Algo respondió en %1, pero no como un hub de Quillbay.</translation>
    </message>
    <message>
        <source>Something answered at %1, but not as a Quillbay hub (it said %2).</source>
        <translation>Algo respondió en %1, pero no como un hub de Quillbay (dijo %2).</translation>
    </message>
    <message>
        <source>Found the hub at %1.</source>
        <translation>Hub encontrado en %1.</translation>
    </message>
</context>
<context>
    <name>HubError</name>
    <message>
        <source>The hub answered %1.</source>
        <translation>El servidor respondió %1.</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>La solicitud tardó demasiado.</translation>
    </message>
    <message>
        <source>The hub sent something this app couldn&apos;t read.</source>
        <translation>El servidor envió algo que esta aplicación no puede leer.</translation>
    </message>
    <message>
        <source>The hub sent more than this app can read.</source>
        <translation>El servidor envió más de lo que esta aplicación puede leer.</translation>
    </message>
    <message>
        <source>That address didn&apos;t resolve.</source>
        <translation>No se encontró esa dirección.</translation>
    </message>
</context>
<context>
    <name>HubPicker</name>
    <message>
        <source>hubs on this network</source>
        <translation>hubs en esta red</translation>
    </message>
    <message>
        <source>This box can&apos;t look for hubs: the Avahi daemon isn&apos;t running. Type the hub&apos;s address instead.</source>
        <translation>Este equipo no puede buscar hubs: el servicio Avahi no está en marcha. Escriba la dirección del hub.</translation>
    </message>
    <message>
        <source>Looking for hubs on this network failed. Type the hub&apos;s address instead.</source>
        <translation>La búsqueda de hubs en esta red ha fallado. Escriba la dirección del hub.</translation>
    </message>
    <message>
        <source>Looking for hubs on this network…</source>
        <translation>Buscando hubs en esta red…</translation>
    </message>
    <message>
        <source>Type an address</source>
        <translation>Escribir una dirección</translation>
    </message>
    <message>
        <source>the hub&apos;s address</source>
        <translation>la dirección del hub</translation>
    </message>
    <message>
        <source>hub.example.org or 10.0.0.5:8443</source>
        <translation>hub.example.org o 10.0.0.5:8443</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>A hub with a certificate of its own CA: put the CA&apos;s file (.pem or .crt) in %1/ on this box, and it is trusted from the next start.</source>
        <translation>Un hub con certificado de su propia CA: ponga el archivo de la CA (.pem o .crt) en %1/ de este equipo y se confiará en él desde el próximo arranque.</translation>
    </message>
</context>
<context>
    <name>InformationPanel</name>
    <message>
        <source>No captions for this tape</source>
        <translation>Esta cinta no tiene subtítulos</translation>
    </message>
    <message>
        <source>Captions on</source>
        <translation>Subtítulos activados</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Subtítulos desactivados</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>VELOCIDAD</translation>
    </message>
</context>
<context>
    <name>LandingView</name>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Noticias de las 5</translation>
    </message>
    <message>
        <source>Reelhaven Home Video</source>
        <translation>Videoclub Reelhaven</translation>
    </message>
    <message>
        <source>Tuning in…</source>
        <translation>Sintonizando…</translation>
    </message>
    <message>
        <source>Press ▶︎ to refresh</source>
        <translation>Pulse ▶︎ para actualizar</translation>
    </message>
</context>
<context>
    <name>LowerThird</name>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Noticias de las 5</translation>
    </message>
</context>
<context>
    <name>MarketPicker</name>
    <message>
        <source>All markets</source>
        <translation>Todas las zonas</translation>
    </message>
</context>
<context>
    <name>MpvEngine</name>
    <message>
        <source>The hub doesn&apos;t have this tape&apos;s stream.</source>
        <translation>El servidor no tiene la emisión de esta cinta.</translation>
    </message>
    <message>
        <source>The hub couldn&apos;t send this tape&apos;s stream just now.</source>
        <translation>El servidor no pudo enviar ahora la emisión de esta cinta.</translation>
    </message>
    <message>
        <source>The hub wouldn&apos;t send this tape&apos;s stream.</source>
        <translation>El servidor se negó a enviar la emisión de esta cinta.</translation>
    </message>
    <message>
        <source>The hub&apos;s certificate couldn&apos;t be trusted, so the tape wasn&apos;t played.</source>
        <translation>No se pudo confiar en el certificado del servidor, así que la cinta no se reprodujo.</translation>
    </message>
    <message>
        <source>The tape couldn&apos;t be reached.</source>
        <translation>No se pudo llegar a la cinta.</translation>
    </message>
</context>
<context>
    <name>NewsDoor</name>
    <message>
        <source>The tower is lit — tune in.</source>
        <translation>La torre está encendida — sintonícela.</translation>
    </message>
    <message>
        <source>Next broadcast · %1</source>
        <translation>Próxima emisión · %1</translation>
    </message>
    <message>
        <source>The tower is dark. Colour bars and a countdown until it isn&apos;t.</source>
        <translation>La torre está apagada. Barras de color y cuenta atrás hasta que vuelva.</translation>
    </message>
    <message>
        <source>on air</source>
        <translation>en el aire</translation>
    </message>
    <message>
        <source>standby</source>
        <translation>en espera</translation>
    </message>
    <message>
        <source>LIVE</source>
        <translation>EN DIRECTO</translation>
    </message>
    <message>
        <source>5 O&apos;CLOCK NEWS</source>
        <translation>NOTICIAS DE LAS 5</translation>
    </message>
    <message>
        <source>Quillbay Television</source>
        <translation>Televisión de Quillbay</translation>
    </message>
    <message>
        <source>No word from the tower — the hub can&apos;t be reached right now.</source>
        <translation>Sin noticias de la torre: ahora mismo no se puede contactar con el hub.</translation>
    </message>
    <message>
        <source>no signal</source>
        <translation>sin señal</translation>
    </message>
</context>
<context>
    <name>NewsText</name>
    <message>
        <source>THIS IS THE 5 O&apos;CLOCK NEWS · QUILLBAY TELEVISION · </source>
        <translation>ESTAS SON LAS NOTICIAS DE LAS 5 · TELEVISIÓN DE QUILLBAY · </translation>
    </message>
</context>
<context>
    <name>NewsView</name>
    <message>
        <source>Channel %1, %2</source>
        <translation>Canal %1, %2</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Noticias de las 5</translation>
    </message>
    <message>
        <source>Checking the tower</source>
        <translation>Comprobando la torre</translation>
    </message>
    <message>
        <source>Off the air</source>
        <translation>Fuera del aire</translation>
    </message>
    <message>
        <source>Captions on</source>
        <translation>Subtítulos activados</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Subtítulos desactivados</translation>
    </message>
</context>
<context>
    <name>OnAirLamp</name>
    <message>
        <source>ON AIR</source>
        <translation>EN EL AIRE</translation>
    </message>
    <message>
        <source>OFF AIR</source>
        <translation>FUERA DEL AIRE</translation>
    </message>
</context>
<context>
    <name>PinPad</name>
    <message>
        <source>Settings PIN</source>
        <translation>PIN de los ajustes</translation>
    </message>
    <message>
        <source>settings pin</source>
        <translation>pin de los ajustes</translation>
    </message>
    <message>
        <source>That PIN isn&apos;t right.</source>
        <translation>Ese PIN no es correcto.</translation>
    </message>
    <message>
        <source>Type the PIN with the digits, then press select.</source>
        <translation>Escriba el PIN con los números y pulse seleccionar.</translation>
    </message>
</context>
<context>
    <name>PlayerContainer</name>
    <message>
        <source>Captions on</source>
        <translation>Subtítulos activados</translation>
    </message>
    <message>
        <source>Captions off</source>
        <translation>Subtítulos desactivados</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>PAUSED</source>
        <translation>EN PAUSA</translation>
    </message>
</context>
<context>
    <name>ReelhavenView</name>
    <message>
        <source>Be kind, rewind — the public record keeps rolling after the credits.</source>
        <translation>Sea amable, rebobine — el registro público sigue rodando tras los créditos.</translation>
    </message>
    <message>
        <source>no late fees · the night clerk never closes the till</source>
        <translation>sin recargos por retraso · el dependiente de noche nunca cierra la caja</translation>
    </message>
    <message>
        <source>No tapes on the shelf for this view.</source>
        <translation>No hay cintas en el estante para esta vista.</translation>
    </message>
</context>
<context>
    <name>SearchKeyboard</name>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>borrar</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>SettingRow</name>
    <message>
        <source>set by %1</source>
        <translation>fijado por %1</translation>
    </message>
    <message>
        <source>select to apply; the program starts anew</source>
        <translation>seleccione para aplicar; el programa se reinicia</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>diagnostics</source>
        <translation>diagnóstico</translation>
    </message>
    <message>
        <source>the hub</source>
        <translation>el hub</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>ajustes</translation>
    </message>
    <message>
        <source>What this box knows</source>
        <translation>Lo que sabe este equipo</translation>
    </message>
    <message>
        <source>QuillbayTV on this box</source>
        <translation>QuillbayTV en este equipo</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>Hub</translation>
    </message>
    <message>
        <source>Shop opens on</source>
        <translation>La tienda abre en</translation>
    </message>
    <message>
        <source>All markets</source>
        <translation>Todos los mercados</translation>
    </message>
    <message>
        <source>Lock the shop on that market</source>
        <translation>Fijar la tienda en ese mercado</translation>
    </message>
    <message>
        <source>off</source>
        <translation>no</translation>
    </message>
    <message>
        <source>on</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>the system&apos;s</source>
        <translation>el del sistema</translation>
    </message>
    <message>
        <source>Captions until the viewer chooses</source>
        <translation>Subtítulos hasta que el espectador elija</translation>
    </message>
    <message>
        <source>Text contrast</source>
        <translation>Contraste del texto</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>high</source>
        <translation>alto</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>full</source>
        <translation>completo</translation>
    </message>
    <message>
        <source>reduced</source>
        <translation>reducido</translation>
    </message>
    <message>
        <source>Screen edge (overscan)</source>
        <translation>Borde de la pantalla (sobrebarrido)</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>TV remote over HDMI-CEC</source>
        <translation>Mando del televisor por HDMI-CEC</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Quit QuillbayTV</source>
        <translation>Salir de QuillbayTV</translation>
    </message>
    <message>
        <source>Starting anew with the new setting…</source>
        <translation>Reiniciando con el nuevo ajuste…</translation>
    </message>
    <message>
        <source>◂ ▸ change a setting at once; it is kept in %1.</source>
        <translation>◂ ▸ cambian un ajuste al instante; se guarda en %1.</translation>
    </message>
</context>
<context>
    <name>SetupView</name>
    <message>
        <source>Set up this television</source>
        <translation>Configurar este televisor</translation>
    </message>
    <message>
        <source>Choose the hub this box shows. Arrows move, select chooses, back returns.</source>
        <translation>Elija el hub que muestra este equipo. Las flechas mueven, seleccionar elige, atrás vuelve.</translation>
    </message>
</context>
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n más</numerusform>
            <numerusform> +%n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RentalHeader</name>
    <message>
        <source>HOME VIDEO</source>
        <translation>VIDEOCLUB</translation>
    </message>
    <message>
        <source>open 24 hrs</source>
        <translation>abierto 24 h</translation>
    </message>
    <message>
        <source>Search the stacks</source>
        <translation>Buscar en los estantes</translation>
    </message>
</context>
<context>
    <name>RentalText</name>
    <message numerus="yes">
        <source>%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.</source>
        <translation>
            <numerusform>%1 cinta disponible — saque una del estante y métala en el aparato. Todas las cintas se ven en este televisor.</numerusform>
            <numerusform>%1 cintas disponibles — saque una del estante y métala en el aparato. Todas las cintas se ven en este televisor.</numerusform>
        </translation>
    </message>
    <message>
        <source>Can be played</source>
        <translation>Se puede reproducir</translation>
    </message>
    <message>
        <source>No playable copy</source>
        <translation>Sin copia reproducible</translation>
    </message>
    <message>
        <source>%1, 1 tape</source>
        <translation>%1, 1 cinta</translation>
    </message>
    <message>
        <source>%1, %2 tapes</source>
        <translation>%1, %2 cintas</translation>
    </message>
</context>
<context>
    <name>StandbyCard</name>
    <message>
        <source>5 O&apos;CLOCK NEWS</source>
        <translation>NOTICIAS DE LAS 5</translation>
    </message>
    <message>
        <source>Quillbay Television</source>
        <translation>Televisión de Quillbay</translation>
    </message>
    <message>
        <source>CHECKING THE TOWER…</source>
        <translation>COMPROBANDO LA TORRE…</translation>
    </message>
    <message>
        <source>TRANSMISSION WILL RESUME — THIS SET IS WATCHING THE TOWER</source>
        <translation>LA EMISIÓN SE REANUDARÁ — ESTE TELEVISOR VIGILA LA TORRE</translation>
    </message>
    <message>
        <source>5 O&apos;Clock News, off the air</source>
        <translation>Noticias de las 5, fuera del aire</translation>
    </message>
    <message>
        <source>Checking the tower</source>
        <translation>Comprobando la torre</translation>
    </message>
    <message>
        <source>Transmission will resume</source>
        <translation>La transmisión se reanudará</translation>
    </message>
    <message>
        <source>The hub can&apos;t be reached right now</source>
        <translation>Ahora mismo no se puede contactar con el hub</translation>
    </message>
    <message>
        <source>THE HUB CAN&apos;T BE REACHED RIGHT NOW — THIS SET KEEPS TRYING</source>
        <translation>AHORA MISMO NO SE PUEDE CONTACTAR CON EL HUB — ESTE APARATO SIGUE INTENTÁNDOLO</translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>Checking the shelves…</source>
        <translation>Revisando los estantes…</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>Shelves from earlier — the hub can&apos;t be reached right now.</source>
        <translation>Estantes de antes — ahora no se puede contactar con el servidor.</translation>
    </message>
</context>
<context>
    <name>StoreDoor</name>
    <message>
        <source>Checking what&apos;s on the shelf…</source>
        <translation>Mirando qué hay en el estante…</translation>
    </message>
    <message numerus="yes">
        <source>%1 tapes in stock</source>
        <translation>
            <numerusform>%1 cinta disponible</numerusform>
            <numerusform>%1 cintas disponibles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 markets</source>
        <translation>
            <numerusform>%1 zona</numerusform>
            <numerusform>%1 zonas</numerusform>
        </translation>
    </message>
    <message>
        <source>every one plays right here</source>
        <translation>todas se ven aquí mismo</translation>
    </message>
    <message>
        <source>open 24 hrs</source>
        <translation>abierto 24 h</translation>
    </message>
    <message>
        <source>home video</source>
        <translation>videoclub</translation>
    </message>
    <message>
        <source>Public-meeting rentals · Be Kind, Please Rewind</source>
        <translation>Alquiler de sesiones públicas · Sea amable, rebobine</translation>
    </message>
    <message>
        <source>Shelves from earlier — the hub can&apos;t be reached right now.</source>
        <translation>Estantes de antes — ahora no se puede contactar con el servidor.</translation>
    </message>
    <message>
        <source>The hub can&apos;t be reached right now.</source>
        <translation>Ahora mismo no se puede contactar con el hub.</translation>
    </message>
</context>
<context>
    <name>TapeDetailView</name>
    <message>
        <source>RATED %1</source>
        <translation>CLASIF. %1</translation>
    </message>
    <message>
        <source>%1 MODE</source>
        <translation>MODO %1</translation>
    </message>
    <message>
        <source>◈ AGENDA ENCLOSED</source>
        <translation>◈ INCLUYE ORDEN DEL DÍA</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>Resume at %1</source>
        <translation>Continuar en %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Empezar de nuevo</translation>
    </message>
    <message>
        <source>Push it in</source>
        <translation>Meter la cinta</translation>
    </message>
    <message>
        <source>Read the transcript</source>
        <translation>Leer la transcripción</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Órgano</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Grabada</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Tape size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcripción</translation>
    </message>
    <message>
        <source>Searchable transcript on file (CC)</source>
        <translation>Transcripción disponible para búsquedas (CC)</translation>
    </message>
    <message>
        <source>None harvested</source>
        <translation>No recopilada</translation>
    </message>
    <message>
        <source>Bonus materials</source>
        <translation>Material extra</translation>
    </message>
    <message>
        <source>Cat. %1</source>
        <translation>Cat. %1</translation>
    </message>
</context>
<context>
    <name>TapeFormat</name>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Subtítulo</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Reelhaven Home Video</source>
        <translation>Videoclub Reelhaven</translation>
    </message>
</context>
<context>
    <name>TapePlayerView</name>
    <message>
        <source>This tape has no playable copy on the shelf.</source>
        <translation>Esta cinta no tiene ninguna copia reproducible en el estante.</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Reproduciendo %1</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Cargando %1</translation>
    </message>
    <message>
        <source>Loading the tape…</source>
        <translation>Cargando la cinta…</translation>
    </message>
</context>
<context>
    <name>TapeSearchView</name>
    <message>
        <source>Search the stacks</source>
        <translation>Buscar en los estantes</translation>
    </message>
    <message>
        <source>A name, a street, a motion — titles and spoken transcripts both.</source>
        <translation>Un nombre, una calle, una moción — en los títulos y en lo que se dijo.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>No tapes match “%1”. Try a different word.</source>
        <translation>Ninguna cinta coincide con «%1». Pruebe con otra palabra.</translation>
    </message>
    <message numerus="yes">
        <source>%n tapes found</source>
        <translation>
            <numerusform>%n cinta encontrada</numerusform>
            <numerusform>%n cintas encontradas</numerusform>
        </translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>TapeTexts</name>
    <message>
        <source>%1 GB · self-hosted</source>
        <translation>%1 GB · alojamiento propio</translation>
    </message>
    <message>
        <source>%1 MB · self-hosted</source>
        <translation>%1 MB · alojamiento propio</translation>
    </message>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n más</numerusform>
            <numerusform> +%n más</numerusform>
        </translation>
    </message>
    <message>
        <source>RUNS %1</source>
        <translation>DURA %1</translation>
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
        <translation>ALINEANDO</translation>
    </message>
    <message>
        <source>Back to the shelves</source>
        <translation>Volver a los estantes</translation>
    </message>
</context>
<context>
    <name>TranscriptLoader</name>
    <message>
        <source>No transcript has been harvested for this tape yet.</source>
        <translation>Todavía no se ha recopilado la transcripción de esta cinta.</translation>
    </message>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 palabra</numerusform>
            <numerusform>%1 palabras</numerusform>
        </translation>
    </message>
    <message>
        <source>Couldn&apos;t reach the transcript. %1</source>
        <translation>No se pudo obtener la transcripción. %1</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>THE SPOKEN RECORD</source>
        <translation>EL ACTA HABLADA</translation>
    </message>
    <message>
        <source>Pulling the transcript…</source>
        <translation>Sacando la transcripción…</translation>
    </message>
    <message>
        <source>Back to the tape</source>
        <translation>Volver a la cinta</translation>
    </message>
    <message>
        <source>No more matches</source>
        <translation>No hay más coincidencias</translation>
    </message>
    <message>
        <source>Match %1 of %2</source>
        <translation>Coincidencia %1 de %2</translation>
    </message>
</context>
<context>
    <name>TransportControls</name>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Elapsed %1</source>
        <translation>Transcurrido %1</translation>
    </message>
    <message>
        <source>Remaining %1</source>
        <translation>Restante %1</translation>
    </message>
    <message>
        <source>↓ INFO</source>
        <translation>↓ INFO</translation>
    </message>
    <message>
        <source>Down for the tape&apos;s information</source>
        <translation>Abajo para ver la información de la cinta</translation>
    </message>
    <message>
        <source>Jumping to %1</source>
        <translation>Saltando a %1</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation>Velocidad %1</translation>
    </message>
</context>
<context>
    <name>TunerStations</name>
    <message>
        <source>5 O&apos;Clock News</source>
        <translation>Noticias de las 5</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canal %1</translation>
    </message>
</context>
<context>
    <name>TunerStrip</name>
    <message>
        <source>channels</source>
        <translation>canales</translation>
    </message>
    <message>
        <source>Channel %1, %2</source>
        <translation>Canal %1, %2</translation>
    </message>
</context>
<context>
    <name>VHSBoxFront</name>
    <message>
        <source>RATED %1 · %2 MIN · %3</source>
        <translation>CLASIF. %1 · %2 MIN · %3</translation>
    </message>
</context>
<context>
    <name>VideoPlayer</name>
    <message>
        <source>The video player could not be started.</source>
        <translation>No se pudo iniciar el reproductor de vídeo.</translation>
    </message>
</context>
</TS>
