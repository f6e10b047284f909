// The legacy screen's item mapping: one row per NF-e 2.00 item or CT-e 1.04 service component,
// mapped with the pairs learned for the entry category. Every PARA code goes through the field's
// check as it is assigned: a code the check refuses ends the mapping at that item (the abort leaves
// here), the rows before it kept.
//
// The document is read through its existing nodes only and its texts are taken as they are (no
// code-page round trip); numbers are read locale-free with a point.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/U_Utilitarios.h"
#include "platform/db/DataSet.h"
#include "platform/db/OracleFunctions.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlMapeamentoComum.h"

namespace compras {

namespace {

using mapeamento::Abre;
using mapeamento::Filho;
using mapeamento::NumeroXml;
using mapeamento::PoeNumero;
using mapeamento::PoeValor;
using X = ImportacaoXml;

// A situation code as its DE column shows it: every "-1" taken out (the lookups use it as read).
std::string CodigoDe(std::string codigo) {
  for (auto i = codigo.find("-1"); i != std::string::npos; i = codigo.find("-1", i)) codigo.erase(i, 2);
  return codigo;
}

class MapeamentoV1 : mapeamento::LinhasDaGrade {
public:
  explicit MapeamentoV1(ImportacaoXml& m) : LinhasDaGrade(m) {}

  void Executa() {
    categoria_ = m_.FSeqCategoriaEntrada.IsNull() ? db::Value(m_.edt_CategoriaEntrada) : m_.FSeqCategoriaEntrada;
    if (m_.TipoDocumentoXML == "NFe")
      ItensNFe();
    else
      ComponentesCTe();
  }

private:
  void Texto(const char* campo, const std::string& valor) { X::PoeTexto(F(campo), valor); }

  std::string Para(db::Query& q, const char* coluna) { return q.IsEmpty() ? "" : q.FieldByName(coluna).AsString(); }
  std::string CfopPara(const std::string& cfop) {
    Abre(m_.Q_NatOperacao, mapeamento::kNatOperacao, {{"de", cfop}, {"categoria", categoria_}});
    return Para(m_.Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA");
  }
  bool BuscaIcms() {
    return Abre(m_.Q_STIcmsPara, mapeamento::kSTIcmsPara, {{"de", m_.CstICMS}, {"categoria", categoria_}});
  }
  // The IPI pair is keyed as the save learns it ("049" for an item without IPI group).
  std::string IpiPara(const std::string& cst) {
    Abre(m_.Q_IPIPara, mapeamento::kIPIPara, {{"de", X::CodigoIpiDePara(cst)}, {"categoria", categoria_}});
    return mapeamento::IpiRegistrado(m_.Base(), Para(m_.Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA"));
  }

  void ItensNFe() {
    auto det = m_.DocXML200->Get_NFe()->Get_InfNFe()->Get_Det();
    for (int i = 0; i < det->Get_Count(); ++i) ItemNFe(det->Get_Item(i));
  }

  void ItemNFe(const xmlbinding::IXMLNodePtr& det) {
    const xmlbinding::IXMLNodePtr prod = X::FilhoExistente(det, "prod");
    const xmlbinding::IXMLNodePtr imposto = X::FilhoExistente(det, "imposto");
    const std::string cProd = Filho(prod, "cProd");
    const std::string cfop = Filho(prod, "CFOP");
    const std::string uCom = Filho(prod, "uCom");
    t_.Append();
    Texto("ProdutoDe", cProd);
    Texto("ProdutoDescricao", Filho(prod, "xProd"));
    F("ProdutoQtde").SetAsFloat(NumeroXml(Filho(prod, "qCom")));
    Texto("UnidadeMedida", uCom);
    F("ProdutoUnitario").SetAsFloat(NumeroXml(Filho(prod, "vUnCom")));
    F("ProdutoValor").SetAsFloat(NumeroXml(Filho(prod, "vProd")));
    Texto("CfopDe", cfop);
    // The learned material of the supplier's code (its change completes the row).
    const std::string digitos = SomenteNumeros(cProd);
    if (Abre(m_.Q_MaterialFornecedor, mapeamento::kMaterialFornecedor,
             {{"codigo", cProd},
              {"digitos", digitos.empty() ? cProd : digitos},
              {"cnpj", m_.CNPJEmitente},
              {"codigo_escrito", cProd}}))
      F("ProdutoPara").SetAsString(m_.Q_MaterialFornecedor.FieldByName("CODIGO_MATERIAL").AsString());
    else
      for (const char* n : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"}) F(n).Clear();
    // The CFOP check may give the nature's default IPI code; the IPI pair below replaces it.
    F("CfopPara").SetAsString(CfopPara(cfop));
    m_.retornaICMSItem(X::FilhoExistente(imposto, "ICMS"));
    Texto("IcmsDe", CodigoDe(m_.CstICMS));
    BuscaIcms();
    F("IcmsPara").SetAsString(Para(m_.Q_STIcmsPara, "CODIGO_ST_PARA"));
    m_.retornaIPIItem(X::FilhoExistente(imposto, "IPI"));
    Texto("IpiDe", CodigoDe(m_.CstIPI));
    F("IpiPara").SetAsString(IpiPara(m_.CstIPI));
    m_.retornaCOFINSItem(X::FilhoExistente(imposto, "COFINS"));
    CofinsXml();
    // The DE column shows the PIS code; the pair is the COFINS code's.
    m_.retornaPISItem(X::FilhoExistente(imposto, "PIS"));
    Texto("CofinsDe", CodigoDe(m_.CstPIS));
    PisXml();
    Abre(m_.Q_PISCofinsPara, mapeamento::kPISCofinsPara, {{"de", m_.CstCOFINS}, {"categoria", categoria_}});
    F("CofinsPara").SetAsString(Para(m_.Q_PISCofinsPara, "CODIGO_ST_PIS_COFINS_PARA"));
    ValoresIcmsIpi();
    PoeNumero(F("ValorFrete"), Filho(prod, "vFrete"));
    PoeNumero(F("DescontoItem"), Filho(prod, "vDesc"));
    mapeamento::PoeDespesas(F("DespesasAcessorias"), Filho(prod, "vOutro"), Filho(prod, "vSeg"));
    Texto("UnidadeMedida", uCom);
    Posta();
  }

  void ValoresIcmsIpi() {
    IcmsIpiXml();
    PoeNumero(F("ValorIPI"), m_.ValorIPI);
  }

  // One row per Comp of vPrest; without any, one row "FRETE" for the whole service.
  void ComponentesCTe() {
    const xmlbinding::IXMLNodePtr infCte = m_.DocXMLCTe104->Get_CTe()->Get_InfCte();
    const xmlbinding::IXMLNodePtr vPrest = X::FilhoExistente(infCte, "vPrest");
    std::vector<std::pair<std::string, std::string>> componentes;
    for (xmlbinding::IXMLNodePtr c = X::FilhoExistente(vPrest, "Comp"); c; c = c->NextSibling()) {
      if (c->Get_NodeType() != xmlbinding::ntElement || c->Get_LocalName() != "Comp") continue;
      componentes.emplace_back(Filho(c, "xNome"), Filho(c, "vComp"));
    }
    if (componentes.empty()) componentes.emplace_back("FRETE", Filho(vPrest, "vTPrest"));
    // The document's ICMS is the whole service's: each component row takes its share by value, in
    // cents, the last one what is left, so the rows (summed into one item per material) add up to it.
    int64_t todo = 0;
    for (const auto& c : componentes) todo += Centavos(NumeroXml(c.second));
    m_.retornaICMSCTe(X::FilhoExistente(infCte, "imp"));
    const int64_t base = Centavos(NumeroXml(m_.BaseICMS)), icms = Centavos(NumeroXml(m_.ValorICMS));
    int64_t baseDada = 0, icmsDado = 0;
    for (size_t i = 0; i < componentes.size(); ++i) {
      const int64_t valor = Centavos(NumeroXml(componentes[i].second));
      const bool ultimo = i + 1 == componentes.size();
      const int64_t b = ultimo || todo == 0 ? base - baseDada : base * valor / todo;
      const int64_t v = ultimo || todo == 0 ? icms - icmsDado : icms * valor / todo;
      baseDada += b;
      icmsDado += v;
      ComponenteCTe(infCte, componentes[i].first, componentes[i].second, b, v);
    }
  }

  static int64_t Centavos(double v) { return std::llround(db::DecimalRound(v, 2) * 100); }

  void ComponenteCTe(const xmlbinding::IXMLNodePtr& infCte, const std::string& descricao, const std::string& valor,
                     int64_t baseIcms, int64_t valorIcms) {
    t_.Append();
    F("ProdutoDe").SetAsString("");
    Texto("ProdutoDescricao", descricao);
    const double v = NumeroXml(valor);
    F("ProdutoUnitario").SetAsFloat(v);
    F("ProdutoValor").SetAsFloat(v);
    db::Query& p = m_.Q_BuscaParametroImport;
    const bool parametro = Abre(p, mapeamento::kBuscaParametroImport,
                                {{"categoria", categoria_}, {"descricao", F("ProdutoDescricao").AsString()}});
    F("ProdutoQtde").SetAsFloat(1);
    const std::string cfop = Filho(X::FilhoExistente(infCte, "ide"), "CFOP");
    if (parametro) {
      Texto("UnidadeMedida", p.FieldByName("UNIDADE_MEDIDA").AsString());
      F("ProdutoPara").SetAsString(p.FieldByName("CODIGO_MATERIAL").AsString());
      Texto("DescricaoProdutoPara", p.FieldByName("MATERIAL_DESCRICAO_DE").AsString());
      ParametroCTe(p);
      Texto("CfopDe", cfop);
      F("CfopPara").SetAsString(CfopPara(cfop));
      m_.retornaICMSCTe(X::FilhoExistente(infCte, "imp"));
      Texto("IcmsDe", CodigoDe(m_.CstICMS));
      // The category's ICMS pair wins over the parameter's code; no tax value of the document is taken.
      if (BuscaIcms()) F("IcmsPara").SetAsString(Para(m_.Q_STIcmsPara, "CODIGO_ST_PARA"));
      Posta();
      return;
    }
    for (const char* n : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"}) F(n).Clear();
    Texto("CfopDe", cfop);
    F("CfopPara").SetAsString(CfopPara(cfop));
    m_.retornaICMSCTe(X::FilhoExistente(infCte, "imp"));
    Texto("IcmsDe", CodigoDe(m_.CstICMS));
    BuscaIcms();
    F("IcmsPara").SetAsString(Para(m_.Q_STIcmsPara, "CODIGO_ST_PARA"));
    // A freight service bears no IPI: situation 053 with zero amounts; no PIS/COFINS situation.
    m_.CstIPI = "053";
    m_.AliquotaIPI = m_.BaseIPI = m_.ValorIPI = "0";
    Texto("IpiDe", m_.CstIPI);
    F("IpiPara").SetAsString(IpiPara(m_.CstIPI));
    SemPisCofins();
    ValoresIcmsIpi();
    if (!m_.BaseICMS.empty()) F("BaseCalculoIcms").SetAsFloat(static_cast<double>(baseIcms) / 100);
    if (!m_.ValorICMS.empty()) F("ValorIcms").SetAsFloat(static_cast<double>(valorIcms) / 100);
    FechaLinhaCTe();
  }

  db::Value categoria_;
};

}  // namespace

void ImportacaoXml::buscaDeParaCategoriaV1() { MapeamentoV1(*this).Executa(); }

}  // namespace compras
