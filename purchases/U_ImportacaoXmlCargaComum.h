#pragma once
// What the loads of the import screens share: a CT-e's header values (all three), and for the
// legacy and the NF-e 3.10 loads the company's material parameters, the emitter's search by
// supplier code or CNPJ, and a CT-e's paper invoice row.
#include <string>

#include "foundation/U_Utilitarios.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras::carga {

// A CT-e's header as every load takes it (inf the bound infCte of its layout): the 44 digits of an
// Id of 47 characters ("CTe" first), the emission date, number and series, model 57, the service's
// total as the invoice's and the service's value, and no goods, discount, expenses, freight nor
// ICMS-ST of its own.
template <class InfCte>
void CabecalhoCTe(ImportacaoXml& m, const InfCte& inf) {
  auto ide = inf->Get_Ide();
  const std::string id = inf->Get_Id();
  m.ChaveAcessoNFe = id.size() == 47 ? id.substr(3) : id;
  m.DataEmissao = DataXml(ide->Get_DhEmi());
  m.NumeroNota = ide->Get_NCT();
  m.Serie = ide->Get_Serie();
  m.Especie = "57";
  m.DespesasAcessorias = "0";
  m.ValorTotal = inf->Get_VPrest()->Get_VTPrest();
  m.Descontos = "0";
  m.TotalProdutos = "0";
  m.valorServico = m.ValorTotal;
  m.ValorFrete = "0";
  m.ValorSeguro = "0";
  m.DocumentoTransportadora.clear();
  m.SubstituicaoICMS = "0";
}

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
