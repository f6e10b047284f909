#pragma once
// The Ostreva sanitary certificate of an invoiced document, printed from the
// certificate and guide dialog: ten items a page from line 12 (from line 13
// and ten columns further left under the billing method "METODO_C"), a rule
// of 70 "*" under the items, up to three observation lines of 126 characters,
// and on every page the dialog's Ostreva closing block.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoOstreva(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
