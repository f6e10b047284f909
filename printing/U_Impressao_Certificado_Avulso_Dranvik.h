#pragma once
// The Dranvik sanitary certificate of the certificate and guide dialog: the
// Kalumbo form, always ending in the preview; the observation (126 asterisks,
// "Obs:" and the memo, in pieces of 126 filled with "X") at the foot of every
// full page and after the last item, the rest of the item area filled with
// "X" lines; a new certificate for each invoice number.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoDranvik(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
