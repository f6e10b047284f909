#pragma once
// The ZembraPomarelo transit guide on the certificate screen's first printer:
// twelve items a sheet from line 11, a row of "*" and the memo's lines under
// "OBS : " in the default pitch (never cut nor filled), and the form's closing
// block with the plants' SIF numbers and, under METODO_C, the order's
// certificate observation. The selection's batches carry the guide first.
class TF_CertificadoInspecao;

void ImprimeGuiaTransitoZembraPomarelo(TF_CertificadoInspecao& f);
// Registers it under its routine name, for orderpatch's export.
void RegistraLayoutGuiaTransitoZembraPomarelo();
