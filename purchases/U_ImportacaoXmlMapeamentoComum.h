#pragma once
// What both mapping searches share (the newer screens' and the legacy screen's): the DE-PARA
// statements, the way they open them, the reading of the document's texts and numbers, and the
// groups of grid values both fill alike.
#include <string>
#include <utility>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras::mapeamento {

// The supplier's product code as written first; rows learned with its digits only still match.
inline constexpr const char* kMaterialFornecedor =
    "SELECT MF.CODIGO_MATERIAL, MF.CODIGO_FORNECEDOR, M.ID_CLASSIFICACAO_FISCAL"
    "  FROM TALVO_MAT.MATERIAL_FORNECEDOR MF"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
    " WHERE MF.CODIGO_MATERIAL_FORNECEDOR IN (:codigo, :digitos)"
    "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
    "                                 WHERE TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:cnpj))"
    " ORDER BY CASE WHEN MF.CODIGO_MATERIAL_FORNECEDOR = :codigo_escrito THEN 0 ELSE 1 END";
inline constexpr const char* kNatOperacao =
    "SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM TALVO_MAT.DEPARA_NATUREZA_OPERACAO"
    " WHERE CODIGO_NATUREZA_OPERACAO_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria";
inline constexpr const char* kSTIcmsPara =
    "SELECT CODIGO_ST_PARA FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA"
    " WHERE CODIGO_ST_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria";
inline constexpr const char* kIPIPara =
    "SELECT CODIGO_SITUACAO_IPI_PARA FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
    " WHERE CODIGO_SITUACAO_IPI_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria";
inline constexpr const char* kPISCofinsPara =
    "SELECT CODIGO_ST_PIS_COFINS_PARA FROM TALVO_MAT.DEPARA_ST_PIS_COFINS"
    " WHERE CODIGO_ST_PIS_COFINS_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria";
inline constexpr const char* kBuscaParametroImport =
    "SELECT P.ID_PARAMETRO_IMPORT_XML_CTE, P.SEQUENCIAL_CATEGORIA_ENTRADA, P.MATERIAL_DESCRICAO_DE,"
    "       P.CODIGO_MATERIAL, P.UNIDADE_MEDIDA, P.CST_ICMS, P.ALIQUOTA_ICMS, P.CST_IPI, P.ALIQUOTA_IPI,"
    "       P.CST_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS, M.ID_CLASSIFICACAO_FISCAL"
    "  FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE P"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:descricao)";

// Opens q on sql with those values; true when it has a row. The text is set once: a new text
// re-reads the parameters.
inline bool Abre(db::Query& q, const char* sql, const std::vector<std::pair<const char*, db::Value>>& params) {
  if (q.SQL().Count() != 1 || q.SQL()[0] != sql) q.SQL().SetText(sql);
  q.Close();
  for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
  q.Open();
  return !q.IsEmpty();
}

// The text of an existing child element (empty when absent); never creates it.
inline std::string Filho(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  xmlbinding::IXMLNodePtr f = ImportacaoXml::FilhoExistente(no, nome);
  return f ? f->Get_Text() : "";
}

// A decimal of the document; raises the conversion error when it is not a number (also when empty).
inline double NumeroXml(const std::string& texto) {
  double v = 0;
  if (!db::TryStrToFloat(texto, v)) throw db::ConversionError("'" + texto + "' não é um valor numérico válido");
  return v;
}

// An amount written only when the document has it.
inline void PoeNumero(db::Field& campo, const std::string& texto) {
  if (!texto.empty()) campo.SetAsFloat(NumeroXml(texto));
}

// An item's accessory expenses: its other expenses (vOutro) and its insurance (vSeg), which the
// invoice has no column of its own for; written only when the document has either.
inline void PoeDespesas(db::Field& campo, const std::string& outras, const std::string& seguro) {
  if (outras.empty() && seguro.empty()) return;
  campo.SetAsFloat(db::RoundSignificant((outras.empty() ? 0 : NumeroXml(outras)) + (seguro.empty() ? 0 : NumeroXml(seguro))));
}

// A learned IPI situation as the register of entry situations writes it: the pairs are stored in
// three characters ("000"), the register may keep two ("00"). A code found in neither form is
// given as it is, for the grid's check to refuse.
inline std::string IpiRegistrado(db::Database& base, const std::string& codigo) {
  if (codigo.empty()) return codigo;
  std::vector<std::string> formas{codigo};
  if (codigo.size() < 3) formas.push_back(std::string(3 - codigo.size(), '0') + codigo);
  if (codigo.size() == 3 && codigo[0] == '0') formas.push_back(codigo.substr(1));
  for (const std::string& f : formas)
    if (!base.Session()
             .QueryValue("SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_IPI = :c",
                          {{"c", db::Value(f)}})
             .IsNull())
      return f;
  return codigo;
}

// A database value into a grid field (null clears it).
inline void PoeValor(db::Field& campo, const db::Value& v) {
  if (v.IsNull())
    campo.Clear();
  else if (campo.DataType() == db::FieldType::String)
    campo.SetAsString(v.AsString());
  else
    campo.SetAsFloat(v.AsFloat());
}

// One search's grid rows: the field setters and the groups of values both searches fill alike.
class LinhasDaGrade {
protected:
  explicit LinhasDaGrade(ImportacaoXml& m) : m_(m), t_(m.RxMemoryData) {}

  // The material check posts the row it fills: the search takes the row back to go on.
  db::Field& F(const char* nome) {
    if (t_.State() == db::DataSetState::Browse) t_.Edit();
    return t_.FieldByName(nome);
  }
  void Posta() {
    if (t_.State() != db::DataSetState::Browse) t_.Post();
  }

  // The COFINS and PIS amounts the document's groups last read.
  void CofinsXml() {
    PoeNumero(F("AliquotaCofins"), m_.AliquotaCOFINS);
    PoeNumero(F("BaseCalculoCofins"), m_.BaseCOFINS);
    PoeNumero(F("ValorCofins"), m_.ValorCOFINS);
  }
  void PisXml() {
    PoeNumero(F("AliquotaPis"), m_.AliquotaPIS);
    PoeNumero(F("BaseCalculoPIS"), m_.BasePIS);
    PoeNumero(F("ValorPIS"), m_.ValorPIS);
  }
  // The ICMS, ICMS-ST and IPI rates and bases and the ICMS values the document's groups last read.
  void IcmsIpiXml() {
    PoeNumero(F("AliquotaIcms"), m_.AliquotaICMS);
    PoeNumero(F("AliquotaIcmsST"), m_.AliquotaICMSST);
    PoeNumero(F("AliquotaIPI"), m_.AliquotaIPI);
    PoeNumero(F("BaseCalculoIcms"), m_.BaseICMS);
    PoeNumero(F("BaseCalculoIcmsST"), m_.BaseICMSST);
    PoeNumero(F("BaseCalculoIPI"), m_.BaseIPI);
    PoeNumero(F("ValorIcms"), m_.ValorICMS);
    PoeNumero(F("ValorIcmsST"), m_.ValorICMSST);
  }
  // A CT-e service component's codes and rates from its learned import parameter row.
  void ParametroCTe(db::Query& p) {
    PoeValor(F("IcmsPara"), p.FieldByName("CST_ICMS").Value());
    PoeValor(F("IpiPara"), p.FieldByName("CST_IPI").Value());
    PoeValor(F("CofinsPara"), p.FieldByName("CST_PIS_COFINS").Value());
    PoeValor(F("AliquotaIPI"), p.FieldByName("ALIQUOTA_IPI").Value());
    PoeValor(F("AliquotaPis"), p.FieldByName("ALIQUOTA_PIS").Value());
    PoeValor(F("AliquotaCofins"), p.FieldByName("ALIQUOTA_COFINS").Value());
    PoeValor(F("AliquotaIcms"), p.FieldByName("ALIQUOTA_ICMS").Value());
  }
  // A freight service without PIS/COFINS situation: no codes and every amount zero.
  void SemPisCofins() {
    F("CofinsDe").SetAsString("");
    F("CofinsPara").SetAsString("");
    for (const char* n : {"AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis", "BaseCalculoPIS", "ValorPIS"})
      F(n).SetAsFloat(0);
  }
  // A CT-e row's end: no freight, discount, expenses nor unit of its own; the row posted.
  void FechaLinhaCTe() {
    for (const char* n : {"ValorFrete", "DescontoItem", "DespesasAcessorias"}) F(n).SetAsFloat(0);
    F("UnidadeMedida").Clear();
    Posta();
  }

  ImportacaoXml& m_;
  db::MemTable& t_;
};

}  // namespace compras::mapeamento
