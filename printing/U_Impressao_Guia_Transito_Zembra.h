#pragma once
// The small transit guides of Zembra, Ostreva and Quarne: item lines, a row
// of asterisks and the memo's lines under "OBS : ", with the certificate
// screen's own closing blocks at the foot of every sheet. The batches of
// every listed order carry the guide before the first line.
class TF_CertificadoInspecao;

void ImprimeGuiaTransitoZembra(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoOstreva(TF_CertificadoInspecao& f);
// One sheet; the order's certificate observation joins the memo's text on
// the page only: the screen's memo is left as the clerk typed it.
void ImprimeGuiaTransitoQuarne(TF_CertificadoInspecao& f);
// Registers the three under their routine names, for orderpatch's exports.
void RegistraLayoutsGuiaTransitoZembra();
