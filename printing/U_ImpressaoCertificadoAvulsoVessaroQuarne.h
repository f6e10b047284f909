#pragma once
// The VessaroQuarne sanitary certificate: both kinds on the Vessaro edible
// form (items from line 16, 18 a page, block on 35 to 50).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoVessaroQuarne(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
