#pragma once
// The Abrenta sanitary certificate of the certificate and guide dialog: the
// Kalumbo page flow on Abrenta's form, ten item lines a page from line 14,
// the brand in the blocks of breaks among the items, the temperature label
// and the company's city on the date line; no page totals.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoAbrenta(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
