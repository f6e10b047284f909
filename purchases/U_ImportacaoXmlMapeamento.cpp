// The mapping search: every item of the document beside the firm's material, units, CFOP and tax
// codes, from learned pairs, the CT-e import parameters or the automatic entry-tax rules.
//
// The document is read through its existing nodes only (never the typed getters that add what
// they ask for), and its texts are taken as they are: codes, units and CFOP keep their accents.
// Amounts are read locale-free with a point.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/U_RegraImpostoEntrada.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlMapeamentoComum.h"

namespace compras {

namespace {

using mapeamento::Abre;
using mapeamento::Filho;
using mapeamento::NumeroXml;
using mapeamento::PoeNumero;
using mapeamento::PoeValor;

// The NF-e 3.10 screen: the one supplier of the CNPJ (FornecedorUnico refuses a shared CNPJ first).
const char* const kSqlMaterialFornecedorV2 =
    "SELECT MF.CODIGO_MATERIAL, M.ID_CLASSIFICACAO_FISCAL"
    "  FROM TALVO_MAT.MATERIAL_FORNECEDOR MF"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
    " WHERE MF.CODIGO_MATERIAL_FORNECEDOR IN (:codigo, :digitos)"
    "   AND MF.CODIGO_FORNECEDOR = (SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
    "                                WHERE TALVO.SO_NUMERO(F.CGC) = TALVO.SO_NUMERO(:cnpj))"
    " ORDER BY CASE WHEN MF.CODIGO_MATERIAL_FORNECEDOR = :codigo_escrito THEN 0 ELSE 1 END";
// The default rates of the PARA situation by the company's PIS/COFINS incidence (1 or none: non-cumulative).
const char* const kSqlPISCofinsPara =
    "SELECT D.CODIGO_ST_PIS_COFINS_PARA,"
    "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO"
    "            ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,"
    "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO"
    "            ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT"
    "  FROM TALVO_MAT.DEPARA_ST_PIS_COFINS D"
    "  LEFT JOIN TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = D.CODIGO_ST_PIS_COFINS_PARA"
    "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :empresa"
    " WHERE D.CODIGO_ST_PIS_COFINS_DE = :de AND D.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria";
// The latest earlier item of the material, supplier and entry CFOP (undated invoices last).
const char* const kSqlUltimoLancamento =
    "SELECT I.SITUACAO_TRIBUTARIA_IPI"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    " WHERE I.CODIGO_MATERIAL = :material AND I.CODIGO_NATUREZA_OPERACAO = :cfop"
    "   AND N.CODIGO_FORNECEDOR = :fornecedor"
    " ORDER BY CASE WHEN N.DATA_ENTRADA IS NULL THEN 1 ELSE 0 END, N.DATA_ENTRADA DESC,"
    "          I.SEQUENCIAL_ITEM_ENTRADA DESC";

const char* const kPrefixoICMS = "Ocorreu um erro ao buscar as Regras de Impostos de ICMS: ";
const char* const kPrefixoIPI = "Ocorreu um erro ao buscar as Regras de Impostos de IPI: ";
const char* const kPrefixoPisCofins = "Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: ";





std::string Numero0(double v) { return db::FormatFloat("0", v); }


// What one search keeps between items.
class Mapeamento : mapeamento::LinhasDaGrade {
public:
  explicit Mapeamento(ImportacaoXml& m) : LinhasDaGrade(m), v3_(m.GeracaoTela() == ImportacaoXml::Geracao::V3) {}

  void Executa(double categoria) {
    categoria_ = categoria;
    categoriaTexto_ = Numero0(categoria);
    if (m_.TipoDocumentoXML == "NFe")
      ItensNFe();
    else
      LinhasCTe();
  }

private:
  double Categoria() const { return categoria_; }

  std::string DescricaoCategoria() {
    db::Query& q = m_.q_CategoriaEntrada;
    if (!q.Active()) return "";
    for (const char* n : {"Descrição", "DESCRICAO"})
      if (db::Field* f = q.FindField(n)) return f->AsString();
    return "";
  }
  bool CategoriaDevolucao() {
    db::Query& q = m_.q_CategoriaEntrada;
    if (!q.Active()) return false;
    db::Field* f = q.FindField("DEVOLUCAO");
    return f && f->AsInteger() == 1;
  }
  // Step 9: the client framing for a return category, else the supplier framing.
  int Enquadramento() { return CategoriaDevolucao() ? m_.EnquadramentoCliente : m_.EnquadramentoFornecedor; }
  std::string EnquadramentoDescricao() {
    return CategoriaDevolucao() ? m_.EnquadramentoClienteDescricao : m_.EnquadramentoFornecedorDescricao;
  }
  double DataEntrada() { return db::StrToDateTime(m_.edt_Data); }

  // The lines every not-found text shares, up to the category.
  std::string Produto() {
    return "\r Produto: " + F("ProdutoPara").AsString() + " - " + F("ProdutoDescricao").AsString() +
           "\r Categoria: " + categoriaTexto_ + " - " + DescricaoCategoria();
  }
  std::string LocalEnquadramento() {
    return "\r UF Origem: " + m_.UF + "\r UF Destino: " + m_.UfEmpresa + "\r Natureza: " +
           std::to_string(m_.NaturezaEstabelecimento) + "\r Enquadramento: " + EnquadramentoDescricao();
  }

  // One rule step. 4.00: a failure raised again with the prefix. 3.10: a rule not found is a
  // warning; any failure an error with the prefix, the screen asked to close, the search going on.
  void PassoRegra(const char* prefixo, const std::function<void()>& passo) {
    try {
      passo();
    } catch (const ui::EAbort&) {
      if (v3_) throw;  // a field check that refused has told the clerk already
      Erro(std::string(prefixo) + "\rOperação cancelada.");
    } catch (const std::exception& e) {
      if (v3_) throw std::runtime_error(std::string(prefixo) + "\r" + e.what());
      Erro(std::string(prefixo) + "\r" + e.what());
    }
  }
  void Erro(const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    m_.FechaTela = true;
  }
  void NaoEncontrada(const std::string& texto) {
    if (v3_) throw std::runtime_error(texto);
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    ui::Abort();
  }

  // Step 10 (29: on a CT-e row, without the retained ST).
  void RegraICMS(bool itemNFe) {
    PassoRegra(kPrefixoICMS, [&] {
      const TRetornaRegra r = RetornaRegraICMS(m_.Base(), static_cast<int>(Categoria()), m_.UF, m_.UfEmpresa,
                                               m_.NaturezaEstabelecimento, Enquadramento(), m_.IdClassificacaoFiscal,
                                               DataEntrada());
      if (r.size() <= 25)
        NaoEncontrada("Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: " + Produto() +
                      LocalEnquadramento() + "\r Data Entrada: " + m_.edt_Data);
      PoeValor(F("id_parametro_imp_ent_ICMS"), r[0]);
      PoeValor(F("CfopPara"), r[8]);
      PoeValor(F("IcmsPara"), r[9]);
      PoeValor(F("AliquotaIcms"), r[10]);
      // 3.10: the reduction only on NF-e items, no retained-ST form.
      if (v3_ || itemNFe) PoeValor(F("ReducaoIcms"), r[11]);
      if (v3_) PoeValor(F("FORMATO_ICMS_ST_RETIDO"), r[25]);
      if (v3_ && itemNFe) {
        PoeNumero(F("ALIQUOTA_ICMS_ST_RETIDO"), m_.AliquotaICMSST);
        PoeNumero(F("BASE_CALCULO_ICMS_ST_RETIDO"), m_.BaseICMSST);
        PoeNumero(F("ALIQUOTA_RED_ICMS_ST_RETIDO"), m_.AliquotaICMSReducaoST);
        PoeNumero(F("VALOR_ICMS_ST_RETIDO"), m_.ValorICMSST);
      }
    });
    if (!v3_) m_.btnVisualizaRegrasImpostos_Visible = true;
  }

  // Step 13.
  void RegraIPI() {
    PassoRegra(kPrefixoIPI, [&] {
      const TRetornaRegra r = RetornaRegraIPI(m_.Base(), static_cast<int>(Categoria()), m_.IdClassificacaoFiscal,
                                              static_cast<int>(m_.IdEntidade), DataEntrada());
      if (r.size() <= 6)
        NaoEncontrada("Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: " + Produto() +
                      "\r Fornecedor: " + Numero0(m_.IdEntidade) + " - " + m_.L_Remetente +
                      "\r Data Entrada: " + m_.edt_Data +
                      "\rClassificação Fiscal: " + std::to_string(m_.IdClassificacaoFiscal));
      PoeValor(F("id_parametro_imp_ent_IPI"), r[0]);
      PoeValor(F("IpiPara"), r[5]);
      PoeValor(F("AliquotaIPI"), r[6]);
    });
    if (!v3_) m_.btnVisualizaRegrasImpostos_Visible = true;
  }

  // Step 16.
  void RegraPisCofins() {
    PassoRegra(kPrefixoPisCofins, [&] {
      const TRetornaRegra r =
          RetornaRegraPisCofins(m_.Base(), static_cast<int>(Categoria()), m_.IdClassificacaoFiscal, Enquadramento(),
                                static_cast<int>(m_.IdEntidade), DataEntrada());
      if (r.size() <= 10)
        NaoEncontrada("Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: " +
                      Produto() + LocalEnquadramento());
      PoeValor(F("id_parametro_imp_ent_PISCOFINS"), r[0]);
      PoeValor(F("CofinsPara"), r[8]);
      PoeValor(F("AliquotaPis"), r[9]);
      PoeValor(F("AliquotaCofins"), r[10]);
    });
    m_.btnVisualizaRegrasImpostos_Visible = true;
  }

  std::string Para(db::Query& q, const char* coluna) { return q.IsEmpty() ? "" : q.FieldByName(coluna).AsString(); }
  std::string CfopPara() { return Para(m_.Q_NatOperacao, "CODIGO_NATUREZA_OPERACAO_PARA"); }
  std::string IcmsPara() { return Para(m_.Q_STIcmsPara, "CODIGO_ST_PARA"); }
  std::string IpiPara() { return mapeamento::IpiRegistrado(m_.Base(), Para(m_.Q_IPIPara, "CODIGO_SITUACAO_IPI_PARA")); }
  // The pairs' answers are looked up once per item, before either way uses them.
  void BuscaNatOperacao(const std::string& cfop) {
    Abre(m_.Q_NatOperacao, mapeamento::kNatOperacao, {{"de", cfop}, {"categoria", Categoria()}});
  }
  void BuscaIcms() { Abre(m_.Q_STIcmsPara, mapeamento::kSTIcmsPara, {{"de", m_.CstICMS}, {"categoria", Categoria()}}); }
  void BuscaIpi() { Abre(m_.Q_IPIPara, mapeamento::kIPIPara, {{"de", ImportacaoXml::CodigoIpiDePara(m_.CstIPI)}, {"categoria", Categoria()}}); }

  // Step 6: the learned material of the supplier's code.
  void Material(const std::string& cProd) {
    const std::string digitos = SomenteNumeros(cProd);
    const db::Value alternativa = digitos.empty() ? db::Value(cProd) : db::Value(digitos);
    bool achou;
    if (v3_) {
      achou = Abre(m_.Q_MaterialFornecedor, mapeamento::kMaterialFornecedor,
                   {{"codigo", cProd}, {"digitos", alternativa}, {"cnpj", m_.CNPJEmitente}, {"codigo_escrito", cProd}});
    } else {
      FornecedorUnico();
      achou = Abre(m_.Q_MaterialFornecedor, kSqlMaterialFornecedorV2,
                   {{"codigo", cProd}, {"digitos", alternativa}, {"cnpj", m_.CNPJEmitente}, {"codigo_escrito", cProd}});
    }
    db::Query& q = m_.Q_MaterialFornecedor;
    if (achou) {
      m_.IdClassificacaoFiscal = static_cast<int>(q.FieldByName("ID_CLASSIFICACAO_FISCAL").AsInteger());
      F("ProdutoPara").SetAsString(q.FieldByName("CODIGO_MATERIAL").AsString());
    } else {
      m_.IdClassificacaoFiscal = 0;
      for (const char* n : {"ProdutoPara", "DescricaoProdutoPara", "CodigoAlmoxarifado", "AplicacaoDireta"}) F(n).Clear();
    }
  }
  // The 3.10 screen's lookup compares with a single-row subquery: a CNPJ of two suppliers is refused
  // the same way on every database.
  void FornecedorUnico() {
    if (fornecedorConferido_) return;
    fornecedorConferido_ = true;
    const db::Value n = m_.Base().Session().QueryValue(
        "SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE TALVO.SO_NUMERO(CGC) = TALVO.SO_NUMERO(:cnpj)",
        {{"cnpj", m_.CNPJEmitente}});
    if (n.AsInteger() > 1)
      throw std::runtime_error("Há mais de um fornecedor com o CNPJ " + m_.CNPJEmitente +
                               ": a subconsulta do material do fornecedor retornou mais de uma linha.");
  }

  // Steps 4 to 23 for every det of the NF-e.
  void ItensNFe() {
    const db::Value qtd = m_.Base().Session().QueryValue(
        "SELECT INFORMAR_QTDE_AUX_MOV_ESTOQUE FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c",
        {{"c", Categoria()}});
    m_.calcula_qtd = qtd.IsNull() ? 0 : static_cast<int>(qtd.AsInteger());
    std::vector<xmlbinding::IXMLNodePtr> itens;
    if (v3_) {
      auto det = m_.DocXML->Get_NFe()->Get_InfNFe()->Get_Det();
      for (int i = 0; i < det->Get_Count(); ++i) itens.push_back(det->Get_Item(i));
    } else {
      auto det = m_.DocXML310->Get_NFe()->Get_InfNFe()->Get_Det();
      for (int i = 0; i < det->Get_Count(); ++i) itens.push_back(det->Get_Item(i));
    }
    for (const auto& det : itens) ItemNFe(det);
  }

  void ItemNFe(const xmlbinding::IXMLNodePtr& det) {
    const xmlbinding::IXMLNodePtr prod = ImportacaoXml::FilhoExistente(det, "prod");
    const xmlbinding::IXMLNodePtr imposto = ImportacaoXml::FilhoExistente(det, "imposto");
    const std::string cProd = Filho(prod, "cProd");
    const std::string cfop = Filho(prod, "CFOP");
    // 4. The supplier's side.
    t_.Append();
    ImportacaoXml::PoeTexto(F("ProdutoDe"), cProd);
    ImportacaoXml::PoeTexto(F("ProdutoDescricao"), Filho(prod, "xProd"));
    long long item = 0;
    const std::string nItem = det->Get_Attribute("nItem");
    if (!db::TryStrToInt(nItem, item)) throw db::ConversionError("'" + nItem + "' não é um número inteiro válido");
    F("id_item").SetAsInteger(item);
    F("ProdutoQtde").SetAsFloat(NumeroXml(Filho(prod, "qCom")));
    ImportacaoXml::PoeTexto(F("UnidadeMedida"), Filho(prod, "uCom"));
    F("ProdutoUnitario").SetAsFloat(NumeroXml(Filho(prod, "vUnCom")));
    F("ProdutoValor").SetAsFloat(NumeroXml(Filho(prod, "vProd")));
    PoeNumero(F("ValorFrete"), Filho(prod, "vFrete"));
    PoeNumero(F("DescontoItem"), Filho(prod, "vDesc"));
    mapeamento::PoeDespesas(F("DespesasAcessorias"), Filho(prod, "vOutro"), Filho(prod, "vSeg"));
    ImportacaoXml::PoeTexto(F("CfopDe"), cfop);
    // 5. Net value.
    double liquido = F("ProdutoValor").AsFloat();
    if (F("DescontoItem").AsFloat() > 0) liquido -= F("DescontoItem").AsFloat();
    if (F("DespesasAcessorias").AsFloat() > 0) liquido += F("DespesasAcessorias").AsFloat();
    F("ProdutoValorLiquido").SetAsFloat(ArredondaDecimais(2, liquido));
    // 3.10: the item's purchase order joins the order list.
    if (!v3_) {
      const std::string xPed = Filho(prod, "xPed");
      if (!xPed.empty()) {
        db::MemTable& oc = m_.RxMemoryOrdemCompra;
        oc.Append();
        ImportacaoXml::PoeTexto(oc.FieldByName("NUMERO_ORDEM_COMPRA"), xPed);
        oc.Post();
      }
    }
    // 6 to 8.
    Material(cProd);
    BuscaNatOperacao(cfop);
    m_.retornaICMSItem(ImportacaoXml::FilhoExistente(imposto, "ICMS"));
    ImportacaoXml::PoeTexto(F("IcmsDe"), m_.CstICMS);
    BuscaIcms();
    // 10 / 11.
    if (m_.vImpostoEntradaAutomatico) {
      RegraICMS(true);
    } else {
      F("CfopPara").SetAsString(CfopPara());
      F("IcmsPara").SetAsString(IcmsPara());
      if (!v3_) m_.btnVisualizaRegrasImpostos_Visible = false;
    }
    // 12 to 14.
    m_.retornaIPIItem(ImportacaoXml::FilhoExistente(imposto, "IPI"));
    ImportacaoXml::PoeTexto(F("IpiDe"), m_.CstIPI);
    BuscaIpi();
    if (m_.vImpostoEntradaAutomatico) {
      RegraIPI();
    } else {
      F("IpiPara").SetAsString(IpiPara());
      if (v3_ && m_.CstIPI.empty() && !m_.Q_MaterialFornecedor.IsEmpty()) {
        db::Query& q = m_.Q_MaterialFornecedor;
        if (Abre(m_.Q_UltimoLancamento, kSqlUltimoLancamento,
                 {{"material", q.FieldByName("CODIGO_MATERIAL").Value()},
                  {"cfop", CfopPara()},
                  {"fornecedor", q.FieldByName("CODIGO_FORNECEDOR").Value()}}))
          F("IpiPara").SetAsString(m_.Q_UltimoLancamento.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString());
      }
      if (!v3_) m_.btnVisualizaRegrasImpostos_Visible = false;
    }
    // 15. The DE column shows the COFINS code, the one the pair is looked up and learned with.
    m_.retornaPISItem(ImportacaoXml::FilhoExistente(imposto, "PIS"));
    m_.retornaCOFINSItem(ImportacaoXml::FilhoExistente(imposto, "COFINS"));
    ImportacaoXml::PoeTexto(F("CofinsDe"), m_.CstCOFINS);
    if (m_.vImpostoEntradaAutomatico) {
      RegraPisCofins();  // 16; 17: the amounts are left for the grid to compute
    } else {
      PisCofinsPares();
      ValoresXml(true);
      if (!m_.ValorIPI.empty()) {
        const double ipi = NumeroXml(m_.ValorIPI);
        F("ValorIPI").SetAsFloat(ipi);
        // The IPI is part of the item's cost; the PIS base stays the document's, as the COFINS base
        // does: grown by the IPI it gave the saved PIS (recomputed on its base) a value the document
        // never stated, beside a COFINS on the document's base.
        if (v3_) F("ProdutoValorLiquido").SetAsFloat(ArredondaDecimais(2, F("ProdutoValorLiquido").AsFloat() + ipi));
      }
      m_.btnVisualizaRegrasImpostos_Visible = false;
    }
    Posta();
  }

  // Step 18.
  void PisCofinsPares() {
    CofinsXml();
    PisXml();
    db::Query& q = m_.Q_PISCofinsPara;
    const bool achou =
        v3_ ? Abre(q, kSqlPISCofinsPara, {{"de", m_.CstCOFINS}, {"categoria", Categoria()}, {"empresa", m_.CodigoEmpresa}})
            : Abre(q, mapeamento::kPISCofinsPara, {{"de", m_.CstCOFINS}, {"categoria", Categoria()}});
    if (!achou) {
      F("CofinsPara").SetAsString("");
      return;
    }
    if (v3_) {
      const auto padrao = [&](const char* aliquotaPadrao, const char* aliquota, const char* base, const char* valor) {
        const double p = q.FieldByName(aliquotaPadrao).AsFloat();
        if (p > 0) F(aliquota).SetAsFloat(p);
        if (F(base).AsFloat() == 0) F(base).SetAsFloat(F("ProdutoValorLiquido").AsFloat());
        F(valor).SetAsFloat(ArredondaDecimais(2, F(aliquota).AsFloat() * F(base).AsFloat() / 100));
      };
      padrao("ALIQ_PIS_DEFAULT", "AliquotaPis", "BaseCalculoPIS", "ValorPIS");
      padrao("ALIQ_COFINS_DEFAULT", "AliquotaCofins", "BaseCalculoCofins", "ValorCofins");
      m_.permiteAlterarAliqPISCOFINS = true;
    }
    F("CofinsPara").SetAsString(q.FieldByName("CODIGO_ST_PIS_COFINS_PARA").AsString());
  }

  // Steps 19 and 20 (31 on a CT-e row: without the reduction and the retained ST).
  void ValoresXml(bool itemNFe) {
    IcmsIpiXml();
    if (!v3_ || !itemNFe) return;
    PoeNumero(F("ReducaoIcms"), m_.AliquotaICMSReducao);
    PoeNumero(F("VALOR_ICMS_ST_RETIDO"), m_.ValorICMSST);
    PoeNumero(F("ALIQUOTA_ICMS_ST_RETIDO"), m_.AliquotaICMSST);
    PoeNumero(F("ALIQUOTA_RED_ICMS_ST_RETIDO"), m_.AliquotaICMSReducaoST);
    PoeNumero(F("BASE_CALCULO_ICMS_ST_RETIDO"), m_.BaseICMSST);
    if (!m_.ValorICMSST.empty() && m_.ValorICMSST != "0")
      F("FORMATO_ICMS_ST_RETIDO").SetAsInteger(1);  // "ICMS Retido por ST"
    else
      F("FORMATO_ICMS_ST_RETIDO").Clear();
  }

  // Steps 24 to 32: one row for the service (3.10: one per component).
  void LinhasCTe() {
    const auto inf = m_.DocXMLCTe->Get_CTe()->Get_InfCte();
    const xmlbinding::IXMLNodePtr infCte = inf;
    const xmlbinding::IXMLNodePtr vPrest = ImportacaoXml::FilhoExistente(infCte, "vPrest");
    if (!v3_) {
      int indice = 0;
      for (xmlbinding::IXMLNodePtr c = ImportacaoXml::FilhoExistente(vPrest, "Comp"); c; c = c->NextSibling()) {
        if (c->Get_NodeType() != xmlbinding::ntElement || c->Get_LocalName() != "Comp") continue;
        LinhaCTe(infCte, indice++, Filho(c, "xNome"), Filho(c, "vComp"));
      }
      if (indice > 0) return;
    }
    LinhaCTe(infCte, 0, "FRETE", Filho(vPrest, "vTPrest"));
  }

  void LinhaCTe(const xmlbinding::IXMLNodePtr& infCte, int item, const std::string& descricao,
                const std::string& valorTexto) {
    // 24.
    t_.Append();
    F("ProdutoDe").SetAsString("");
    F("id_item").SetAsInteger(item);
    ImportacaoXml::PoeTexto(F("ProdutoDescricao"), descricao);
    const double valor = NumeroXml(valorTexto);
    F("ProdutoUnitario").SetAsFloat(valor);
    F("ProdutoValor").SetAsFloat(valor);
    F("ProdutoValorLiquido").SetAsFloat(valor);
    // 25 to 27.
    db::Query& p = m_.Q_BuscaParametroImport;
    const bool parametro =
        Abre(p, mapeamento::kBuscaParametroImport, {{"categoria", Categoria()}, {"descricao", F("ProdutoDescricao").AsString()}});
    F("ProdutoQtde").SetAsFloat(1);
    if (parametro) {
      m_.IdClassificacaoFiscal = static_cast<int>(p.FieldByName("ID_CLASSIFICACAO_FISCAL").AsInteger());
      ImportacaoXml::PoeTexto(F("UnidadeMedida"), p.FieldByName("UNIDADE_MEDIDA").AsString());
      F("ProdutoPara").SetAsString(p.FieldByName("CODIGO_MATERIAL").AsString());
      ImportacaoXml::PoeTexto(F("DescricaoProdutoPara"), p.FieldByName("MATERIAL_DESCRICAO_DE").AsString());
    } else {
      m_.IdClassificacaoFiscal = 0;
      for (const char* n : {"UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta"}) F(n).Clear();
    }
    // 28.
    const xmlbinding::IXMLNodePtr ide = ImportacaoXml::FilhoExistente(infCte, "ide");
    const std::string cfop = Filho(ide, "CFOP");
    ImportacaoXml::PoeTexto(F("CfopDe"), cfop);
    BuscaNatOperacao(cfop);
    m_.retornaICMSCTe(ImportacaoXml::FilhoExistente(infCte, "imp"));
    ImportacaoXml::PoeTexto(F("IcmsDe"), m_.CstICMS);
    BuscaIcms();
    if (!parametro) {
      ImportacaoXml::PoeTexto(F("IpiDe"), m_.CstIPI);
      BuscaIpi();
    }
    if (m_.vImpostoEntradaAutomatico) {
      // 29. The rules give the codes and the rate; the ICMS the document carries stays the
      // document's, else the CT-e would come in taxed with no ICMS and its closing would stop.
      RegraICMS(false);
      RegraIPI();
      RegraPisCofins();
      PoeNumero(F("BaseCalculoIcms"), m_.BaseICMS);
      PoeNumero(F("ValorIcms"), m_.ValorICMS);
      if (!parametro) {
        for (const char* n : {"BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS"}) F(n).SetAsFloat(0);
        m_.CstPIS.clear();
      }
    } else if (parametro) {
      // 30. The learned row gives the codes; the ICMS the document carries stays the document's, else
      // a second CT-e of the carrier would come in with its rate and no ICMS.
      ParametroCTe(p);
      PoeNumero(F("AliquotaIcms"), m_.AliquotaICMS);
      PoeNumero(F("BaseCalculoIcms"), m_.BaseICMS);
      PoeNumero(F("ValorIcms"), m_.ValorICMS);
      F("CfopPara").SetAsString(CfopPara());
      if (!m_.Q_STIcmsPara.IsEmpty()) F("IcmsPara").SetAsString(IcmsPara());
      m_.btnVisualizaRegrasImpostos_Visible = false;
    } else {
      // 31.
      F("CfopPara").SetAsString(CfopPara());
      F("IcmsPara").SetAsString(IcmsPara());
      m_.AliquotaIPI = m_.BaseIPI = m_.ValorIPI = "0";
      m_.CstIPI = "053";
      if (!m_.Q_IPIPara.IsEmpty()) F("IpiPara").SetAsString(IpiPara());
      m_.CstCOFINS.clear();
      m_.CstPIS.clear();
      SemPisCofins();
      ValoresXml(false);
      m_.btnVisualizaRegrasImpostos_Visible = false;
    }
    // 32.
    FechaLinhaCTe();
  }

  const bool v3_;
  double categoria_ = 0;
  std::string categoriaTexto_;
  bool fornecedorConferido_ = false;
};

}  // namespace

void ImportacaoXml::buscaDeParaCategoria() {
  if (geracao_ == Geracao::V1) {
    buscaDeParaCategoriaV1();
    return;
  }
  // 1 to 3. Once per screen, for the first category the exit handler applies (it stores
  // old_Categoria itself on the 3.10 screen).
  const double categoria = edt_CategoriaEntrada;
  if (categoria <= 0) return;
  if (geracao_ == Geracao::V3) old_Categoria = categoria;
  Mapeamento(*this).Executa(categoria);
}

}  // namespace compras
