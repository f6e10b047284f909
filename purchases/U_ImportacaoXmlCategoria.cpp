// The entry category of an imported document and the automatic entry-tax switch: the category's
// flags, the groups at the top right, the columns it shows, the first mapping of the items and the
// merge of their purchase orders; the category lookup and the fill-in hint.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_RegraImpostoEntrada.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlPesquisa.h"

namespace compras {

namespace {

// The category as the edit holds it (a whole number; 0 when empty).
long long CategoriaDigitada(const ImportacaoXml& m) { return std::llround(m.edt_CategoriaEntrada); }

// A column of the open category row; 0 when no row is open or the value is null.
int Flag(db::Query& q, const char* coluna) {
  if (!q.Active() || q.IsEmpty()) return 0;
  db::Field& f = q.FieldByName(coluna);
  return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
}

// The entry date as a day number; 0 when empty or not a date.
double DiaEntrada(const std::string& texto) {
  if (Apara(texto).empty()) return 0;
  try {
    return std::floor(db::StrToDateTime(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

void AbreCategoria(ImportacaoXml& m, long long categoria) {
  db::Query& q = m.q_CategoriaEntrada;
  q.Close();
  q.SQL().Clear();
  q.SQL().Add(
      "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\", RELACIONAR_DOCUMENTOS,"
      "       NVL(DEVOLUCAO, 0) DEVOLUCAO, NVL(REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM,"
      "       UTILIZA_QUANTIDADE_CAIXA, NOTA_COMPLEMENTO, NVL(SERVICOS, 0) SERVICOS, ID_MODALIDADE_TRANSPORTE,"
      "       NVL(SOLICITAR_BOLETIM_OCORRENCIA, 0) SOLICITAR_BOLETIM_OCORRENCIA,"
      "       NVL(CONTRATO_DESPESA, 0) CONTRATO_DESPESA, NVL(EXIGE_ORDEM_COMPRA_ANIMAIS, 0) EXIGE_ORDEM_COMPRA_ANIMAIS,"
      "       NVL(IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO, NVL(FRETE, 0) FRETE, EMPENHO_FRETE,"
      "       OBJETO_CUSTO_FRETE, NVL(PERMITIR_TRANSP_INTERESTADUAL, 0) PERMITIR_TRANSP_INTERESTADUAL,"
      "       NVL(OBTER_CONTA_DOC_REFERENCIADO, 0) OBTER_CONTA_DOC_REFERENCIADO"
      "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
  q.ParamByName("CATEGORIA").SetAsInteger(categoria);
  q.Open();
}

std::string DescricaoCategoria(ImportacaoXml& m, long long categoria) {
  const db::Value v = m.Base().Handle()->QueryValue(
      "SELECT DESCRICAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
      {{"CATEGORIA", db::Value(static_cast<int64_t>(categoria))}});
  return v.IsNull() ? std::string() : v.AsString();
}

// "% Redução" follows the ICMS situation the supplier gave the current item: shown for a taxed
// situation with a base reduction; a taxed one without reduction also drops the reduction typed.
void ColunaReducaoPelaSituacao(ImportacaoXml& m) {
  long long codigo = 0;
  if (!db::TryStrToInt(Apara(m.RxMemoryData.FieldByName("IcmsDe").AsString()), codigo)) codigo = 0;
  // The situations are kept as three digits ("020").
  char texto[24];
  std::snprintf(texto, sizeof texto, "%03lld", codigo);
  db::Query q(&m.Base());
  q.SQL().Add(
      "SELECT CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
      " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO");
  q.ParamByName("CODIGO").SetAsString(texto);
  q.Open();
  const int tributacao = Flag(q, "CODIGO_TIPO_TRIBUTACAO");
  const int reducao = Flag(q, "CODIGO_TIPO_REDUCAO");
  if (tributacao != 1) {
    m.ColunaVisivel("ReducaoIcms", false);
  } else if (reducao != 0) {
    m.ColunaVisivel("ReducaoIcms", true);
  } else {
    m.ColunaVisivel("ReducaoIcms", false);
    db::MemTable& aux = m.RxMemoryDataAux;
    if (aux.State() == db::DataSetState::Edit || aux.State() == db::DataSetState::Insert) {
      aux.FieldByName("ReducaoIcms").SetAsFloat(0);
      db::MemTable& itens = m.RxMemoryData;
      const bool abriu = itens.State() == db::DataSetState::Browse;
      if (abriu) itens.Edit();
      itens.FieldByName("ReducaoIcms").SetAsFloat(0);
      if (abriu) itens.Post();
    }
  }
}

// The NF-e 3.10 screen: the category is read and the items mapped once, at the first category; the
// titles each time; no flags, groups or column steps of its own.
void AplicaCategoriaV2(ImportacaoXml& m) {
  const long long categoria = CategoriaDigitada(m);
  m.lblCategoria = DescricaoCategoria(m, categoria);
  if (categoria > 0 && m.old_Categoria == 0) {
    AbreCategoria(m, categoria);
    if (m.q_CategoriaEntrada.IsEmpty()) {
      Informacao(m.nNF + " - Categoria de entrada não cadastrada", ".:: Informação ::.");
      m.FocoCategoria = true;
      ui::Abort();
    }
    m.FSeqCategoriaEntrada = db::Value(static_cast<int64_t>(categoria));
    m.old_Categoria = static_cast<double>(categoria);
    m.buscaDeParaCategoria();
    m.consolidaOrdensCompra();
  }
  if (categoria > 0) m.geraTitulosAutomaticos();
  m.MostraPreenchimento();
  m.HabilitaDesabilitaColunasImpostoAuto();
}

}  // namespace

void ImportacaoXml::edt_CategoriaEntradaExit() {
  FocoCategoria = false;
  if (GeracaoTela() == Geracao::V1) {
    edt_CategoriaEntradaExitV1();
    return;
  }
  if (GeracaoTela() == Geracao::V2) {
    AplicaCategoriaV2(*this);
    return;
  }
  const long long categoria = CategoriaDigitada(*this);
  // Only another category replacing the one applied empties its links: at the first category the
  // orders the mapping took from the document and the merge made of them stay, and leaving the edit
  // again with the same category (or none) keeps what the clerk chose.
  const bool trocaCategoria = old_Categoria != 0 && categoria > 0 &&
                              !(FSeqCategoriaEntrada.IsNumber() && FSeqCategoriaEntrada.AsInteger() == categoria);
  vRealizaApontamentoRetornoNotaRemessa = 0;
  vIdModalidadeTransporte = 0;
  lblCategoria = DescricaoCategoria(*this, categoria);
  if (categoria > 0) {
    if (static_cast<double>(categoria) != old_Categoria) permiteAlterarAliqPISCOFINS = false;
    AbreCategoria(*this, categoria);
    db::Query& q = q_CategoriaEntrada;
    ColunaVisivel("QtdeCxPc", Flag(q, "UTILIZA_QUANTIDADE_CAIXA") == 1);
    if (q.IsEmpty()) {
      FocoCategoria = true;
      throw std::runtime_error("Categoria de entrada não cadastrada");
    }
    FSeqCategoriaEntrada = db::Value(static_cast<int64_t>(categoria));
    if (old_Categoria == 0) {
      // The mapping records the category in old_Categoria, so it runs once per screen.
      buscaDeParaCategoria();
      consolidaOrdensCompra();
    }
    vRealizaApontamentoRetornoNotaRemessa = Flag(q, "REALIZAR_APONTAMENTO_RET_REM");
    vCategoriaServico = Flag(q, "SERVICOS");
    vIdModalidadeTransporte = Flag(q, "ID_MODALIDADE_TRANSPORTE");
    vPermiteTrasporteInterestadual = Flag(q, "PERMITIR_TRANSP_INTERESTADUAL");
    const bool quantidades = Flag(q, "DEVOLUCAO") == 1 || Flag(q, "NOTA_COMPLEMENTO") == 1;
    ColunaSomenteLeitura("QuantidadeConvertida", !quantidades);
    ColunaSomenteLeitura("QuantidadeCompra", !quantidades);
    geraTitulosAutomaticos();
  }
  ExibeColunaNotaRemessa();
  if (!RxMemoryData.IsEmpty()) {
    ColunaReducaoPelaSituacao(*this);
    if (trocaCategoria) LimpaVinculosCategoria();
    ConfiguraPaineisCategoria();
  }
  MostraPreenchimento();
  HabilitaDesabilitaImpostoEntradaAutomatico();
}

// The legacy screen: the description each time; the first category accepted is read, kept and maps
// the items; a later one maps nothing again. The titles are made again every time.
void ImportacaoXml::edt_CategoriaEntradaExitV1() {
  const long long categoria = CategoriaDigitada(*this);
  lblCategoria = DescricaoCategoria(*this, categoria);
  if (categoria <= 0) return;
  if (old_Categoria == 0) {
    AbreCategoria(*this, categoria);
    if (q_CategoriaEntrada.IsEmpty()) {
      Informacao("Categoria de entrada não cadastrada", ".:: Informação ::.");
      FocoCategoria = true;
      ui::Abort();
    }
    FSeqCategoriaEntrada = db::Value(static_cast<int64_t>(categoria));
    old_Categoria = static_cast<double>(categoria);
    buscaDeParaCategoria();
  }
  geraTitulosAutomaticos();
}

void ImportacaoXml::HabilitaDesabilitaImpostoEntradaAutomatico() {
  vImpostoEntradaAutomatico = ImpostoEntradaAutomatico(Base());
  if (vImpostoEntradaAutomatico) {
    vDataImpostoEntradaAutomatico = InicioImpostoEntradaAutomatico(Base());
    const double inicio =
        vDataImpostoEntradaAutomatico.IsNull() ? 0 : std::floor(vDataImpostoEntradaAutomatico.AsFloat());
    // Whole days: an entry on the start day, at any hour, is under the rules.
    if (DiaEntrada(edt_Data) < inicio) vImpostoEntradaAutomatico = false;
  }
  btnVisualizaRegrasImpostos_Visible = vImpostoEntradaAutomatico;
  // The NF-e 3.10 screen decides once, at the show, and leaves the columns to its load.
  if (GeracaoTela() == Geracao::V3) HabilitaDesabilitaColunasImpostoAuto();
}

void ImportacaoXml::HabilitaDesabilitaColunasImpostoAuto() {
  // While the rules apply they give the entry CFOP and the tax codes: the PARA code columns are also
  // locked (their lookups already refuse). The rates stay with the situation checks.
  for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
    ColunaSomenteLeitura(campo, vImpostoEntradaAutomatico);
  // Off: each column in turn takes the focus and the last keeps it; on: none of them is asked for.
  if (vImpostoEntradaAutomatico) ColunaItensFocada.clear();
  else FocaColunaItens("CofinsDe");
}

void ImportacaoXml::ExibeColunaNotaRemessa() { ColunaVisivel("NotaRemessa", vRealizaApontamentoRetornoNotaRemessa == 1); }

void ImportacaoXml::LimpaVinculosCategoria() {
  NumeroTitulo.clear();
  SeqTituloPagar = 0;
  edtContrato.clear();
  edtParcela.clear();
  txtContrato.clear();
  txtValor.clear();
  edtDataVencimento.clear();
  for (db::MemTable* t : {&RxMemoryOrdemCompra, &RxMemoryBO, &RxMemoryOcAnimais}) {
    if (!t->Active()) continue;
    if (t->State() != db::DataSetState::Browse) t->Cancel();
    t->EmptyTable();
  }
  Memo_OrdemCompra.clear();
  solicita_boletim_ocorrencia = 0;
  contrato_despesa = 0;
  ordem_compra_animais = 0;
}

void ImportacaoXml::ConfiguraPaineisCategoria() {
  db::Query& q = q_CategoriaEntrada;
  const bool nfe = TipoDocumentoXML == "NFe";
  solicita_boletim_ocorrencia = 0;
  contrato_despesa = 0;
  ordem_compra_animais = 0;
  gbOrdemCompraAnimais_Visible = false;
  gbContratoDespesas_Visible = false;
  gbBoletimOcorrencia_Visible = false;
  GRB_RegraFinanceira_Visible = false;
  gbOrdemCompra_Visible = nfe;
  if (Flag(q, "SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
    solicita_boletim_ocorrencia = 1;
    gbBoletimOcorrencia_Visible = true;
    gbOrdemCompra_Visible = false;
    GRB_RegraFinanceira_Visible = NovaDevolucaoFinanceiraAtiva();
  } else if (Flag(q, "CONTRATO_DESPESA") == 1) {
    gbContratoDespesas_Visible = true;
    gbOrdemCompra_Visible = false;
    contrato_despesa = 1;
  }
  if (Flag(q, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
    gbBoletimOcorrencia_Visible = false;
    gbContratoDespesas_Visible = false;
    gbOrdemCompra_Visible = false;
    GRB_RegraFinanceira_Visible = false;
    gbOrdemCompraAnimais_Visible = true;
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 1;
  }
}

bool ImportacaoXml::NovaDevolucaoFinanceiraAtiva() {
  const db::Value inicio = LeConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
  if (inicio.IsNull()) return false;
  const double entrada = DiaEntrada(edt_Data);
  return entrada > 0 && entrada >= std::floor(inicio.AsFloat());
}

void ImportacaoXml::MostraPreenchimento() {
  // A negative category is none either: the hint stays until a category is applied.
  lbPreenchimento_Visible = Apara(edt_Data).empty() || CategoriaDigitada(*this) <= 0;
}

void ImportacaoXml::consolidaOrdensCompra() {
  db::MemTable& ordens = RxMemoryOrdemCompra;
  if (ordens.IsEmpty()) return;
  const bool v3 = GeracaoTela() == Geracao::V3;
  ordens.First();
  LimpaClausulaIn(99);
  LimpaClausulaIn(98);
  for (const std::string& linha : Memo_OrdemCompra)
    if (!Apara(linha).empty()) InsereClausulaIn(98, TVariant::Str(linha));
  Memo_OrdemCompra.clear();
  ordens.DisableControls();
  for (ordens.First(); !ordens.Eof(); ordens.Next()) {
    std::string texto = ordens.FieldByName("NUMERO_ORDEM_COMPRA").AsString();
    if (v3) {
      db::Field& ano = ordens.FieldByName("ANO_ORDEM_COMPRA");
      texto = (ano.IsNull() ? std::string() : db::FormatFloat("0", ano.AsFloat())) + "/" + texto;
    }
    const std::string numero = buscaNumeroOrdem(texto);
    if (!numero.empty()) InsereClausulaIn(99, TVariant::Str(numero));
  }
  ordens.First();
  ordens.EnableControls();
  db::Query q(&Base());
  q.SQL().Add(
      "SELECT CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE IN (98, 99) AND CARACTER IS NOT NULL"
      " GROUP BY CARACTER ORDER BY CARACTER");
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) Memo_OrdemCompra.push_back(q.FieldByName("CARACTER").AsString());
  revalidaMateriais();
}

std::string ImportacaoXml::PesquisaCategoria() {
  Pesquisa p;
  p.sql =
      "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\""
      "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY DESCRICAO";
  p.campoPadrao = 2;
  return AbrePesquisa(p, &LibraryApplication());
}

}  // namespace compras
