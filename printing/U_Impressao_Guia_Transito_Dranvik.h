#pragma once
// Dranvik's animal transit guide on the stand-alone certificate screen: the
// typed items fifteen a page from line 12, a line of asterisks, "OBS:" and
// the observation in lines of 126 characters completed with "X" and the free
// lines crossed out down to line 25, and on every page a closing block of
// the typed data with that page's totals, the company's town and today's
// date. It reads the screen only; the screen's memo is never changed.
//
// Dranvik's order guide on the certificate screen's second printer: the
// orders marked in the screen's order grid become the print selection
// (scratch key 0), the report is KalumboNorte's statement (a row per invoice
// and product), each invoice on pages of its own, fifteen items a page from
// line 12. A page the next invoice opens ends with the finished invoice's
// block on lines 24 to 34; a full page, and the last, with Kalumbo's closing
// block. After the last item the asterisks, "OBS:" and the memo in pieces
// of 126 characters completed with " X" filler, on further pages when the
// item area is full; the filler goes into a copy, the memo stays as typed.
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void ImprimeGuiaTransitoAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f);
void ImprimeGuiaTransitoDranvik(TF_CertificadoInspecao& f);
// Registers the Dranvik guides under their routine names, for orderpatch's exports.
void RegistraLayoutsGuiaTransitoDranvik();
