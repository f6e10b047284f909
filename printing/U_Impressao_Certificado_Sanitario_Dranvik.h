#pragma once
// Dranvik's sanitary certificate on the stand-alone certificate screen: the
// typed items twelve a page from line 11, a line of asterisks, the
// observation in lines of 126 characters completed with "X", the free item
// lines crossed out with "X" down to line 22, and on every page a closing
// block of the typed data with that page's totals and today's date. It
// reads the screen only and writes nothing.
//
// Dranvik's certificate of the orders under scratch key 0 on the certificate
// screen's second printer: KalumboNorte's form and statement with the
// invoice's row count and the order's certificate observation, one
// certificate per invoice; the observation (126 asterisks, "Obs:", the memo
// and the order's text) after each invoice's last item, or at the foot of a
// page the invoice fills, the free lines crossed out with "X"; the typed
// consignee, sender and shipper when given; dated by the screen or the
// database server.
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

void ImprimeCertificadoSanitarioAvulsoDranvik(TF_CertificadoInspecaoAvulsa& f);
void ImprimeCertificadoSanitarioDranvik(TF_CertificadoInspecao& f);
// Registers the Dranvik certificates under their routine names, for orderpatch's exports.
void RegistraLayoutsCertificadoSanitarioDranvik();
