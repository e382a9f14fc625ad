<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Shelf</name>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n more</numerusform>
            <numerusform> +%n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RentalText</name>
    <message numerus="yes">
        <source>%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.</source>
        <translation>
            <numerusform>%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.</numerusform>
            <numerusform>%1 tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoreDoor</name>
    <message numerus="yes">
        <source>%1 tapes in stock</source>
        <translation>
            <numerusform>%1 tapes in stock</numerusform>
            <numerusform>%1 tapes in stock</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 markets</source>
        <translation>
            <numerusform>%1 market</numerusform>
            <numerusform>%1 markets</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TapeSearchView</name>
    <message numerus="yes">
        <source>%n tapes found</source>
        <translation>
            <numerusform>%n tape found</numerusform>
            <numerusform>%n tapes found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TapeTexts</name>
    <message numerus="yes">
        <source> +%n more</source>
        <translation>
            <numerusform> +%n more</numerusform>
            <numerusform> +%n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TranscriptLoader</name>
    <message numerus="yes">
        <source>%1 words</source>
        <translation>
            <numerusform>%1 words</numerusform>
            <numerusform>%1 words</numerusform>
        </translation>
    </message>
</context>
</TS>
