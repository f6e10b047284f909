#pragma once
// The Vessaro Talpeda sanitary certificate: one form for both kinds, twelve
// items from line 17 and the block directly below them (29 to 47).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoVessaroTalpeda(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
