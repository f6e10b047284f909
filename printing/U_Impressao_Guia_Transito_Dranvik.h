#pragma once
// Dranvik's animal transit guide on the stand-alone certificate screen: the
// typed items fifteen a page from line 12, a line of asterisks, "OBS:" and
// the observation in lines of 126 characters completed with "X" and the free
// lines crossed out down to line 25, and on every page a closing block of
// the typed data with that page's totals, the company's town and today's
// date. It reads the screen only; the screen's memo is never changed.
class TF_CertificadoInspecaoAvulsa;

void ImprimeGuiaTransitoAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f);
// Registers the Dranvik guides under their routine names, for orderpatch's exports.
void RegistraLayoutsGuiaTransitoDranvik();
