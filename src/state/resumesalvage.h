#pragma once
class QSettings;

// A settings file edited by hand can hide good resume entries behind a damaged line (an
// unbalanced quote or a stray section header swallows the lines after it). Finds every
// well-formed "resume.tape.<id>=<seconds>" and "duration.tape.<id>=<seconds>" line in the file
// and puts back the ones the settings object lost, so the damage costs only the damaged lines.
void salvageResumeEntries(QSettings &settings);
