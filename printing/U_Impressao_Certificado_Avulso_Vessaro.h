#pragma once
// The Vessaro sanitary certificate of the dialog's invoice: the edible form
// (items from line 16, 18 a page, block on 35 to 50) or the inedible one
// (from 19, 14 a page, block on 34 to 49).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoVessaro(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
