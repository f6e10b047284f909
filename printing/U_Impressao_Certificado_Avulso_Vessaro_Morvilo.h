#pragma once
// The Vessaro Morvilo sanitary certificate: one form for both kinds, sixteen
// items from line 20, the block on 38 to 53, "XXXXXX" where no seal time was
// typed and the year in two digits.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoVessaroMorvilo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
