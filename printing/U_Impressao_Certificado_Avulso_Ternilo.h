#pragma once
// The Ternilo sanitary certificate: edible on the Vessaro edible block four
// columns to the right (sixteen items from line 18, place and date on 49),
// inedible on the Vessaro inedible block (fourteen items from line 18).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoTernilo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
