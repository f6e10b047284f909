#pragma once
// The Ostreva sanitary certificate: ten item lines a page from line 12 on the
// host's certificate screen printer, the screen's observation after them and
// the screen's certificate closing block on every page. The whole selection's
// batches carry the certificate before the first item prints.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioOstreva(TF_CertificadoInspecao& f);
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutCertificadoSanitarioOstreva();
