#pragma once
// What the loads of the legacy screen and of the NF-e 3.10 screen share: the company's material
// parameters, the emitter's search by supplier code or CNPJ, and a CT-e's paper invoice row.
#include <string>

#include "foundation/U_Utilitarios.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras::carga {

// Opens the company's material parameters, which the item mapping reads.
inline void AbreParametrosMateriais(db::Query& q, double empresa) {
  q.Close();
  if (q.SQL().Text().empty())
    q.SQL().Add(
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM TALVO_MAT.PARAMETRO_MATERIAIS"
        " WHERE CODIGO_EMPRESA = :codigo_empresa");
  q.ParamByName("codigo_empresa").SetAsFloat(empresa);
  q.Open();
}

// Narrows the entity search to the supplier the opener chose by code, else to the emitter's CNPJ.
inline void FiltraEmitente(db::Query& q, double codigoFornecedor, const std::string& cnpjEmitente) {
  if (codigoFornecedor != 0) {
    q.SQL().Add(" AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(codigoFornecedor);
  } else {
    // By its digits: the registry keeps the number with or without punctuation.
    q.SQL().Add(" AND TALVO.SO_NUMERO(E.CPF_CNPJ) = :CNPJ");
    q.ParamByName("CNPJ").SetAsString(SomenteNumeros(cnpjEmitente));
  }
}

// The appended row of a paper invoice (infNF) a CT-e carries; its number read with fs.
inline void PoeNotaPapel(db::MemTable& d, const xmlbinding::IXMLNodePtr& nf, const db::FormatSettings& fs) {
  d.FieldByName("chaveacesso").SetAsString("");
  ImportacaoXml::PoeTexto(d.FieldByName("DataEmissao"), DataXml(nf->Get_ChildValue("dEmi")));
  ImportacaoXml::PoeTexto(d.FieldByName("serie"), nf->Get_ChildValue("serie"));
  double numero = 0;
  if (db::TryStrToFloat(nf->Get_ChildValue("nDoc"), numero, db::NumberGrouping::None, fs))
    d.FieldByName("Nota").SetAsFloat(numero);
  const std::string mod = nf->Get_ChildValue("mod");
  ImportacaoXml::PoeTexto(d.FieldByName("Mod"), mod);
  ImportacaoXml::PoeTexto(d.FieldByName("Valor"), nf->Get_ChildValue("vNF"));
  if (mod == "01" || mod == "1") d.FieldByName("especie").SetAsString("NF");
  else if (mod == "04" || mod == "4") d.FieldByName("especie").SetAsString("NFP");
}

}  // namespace compras::carga
