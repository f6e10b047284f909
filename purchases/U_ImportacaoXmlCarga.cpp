// The load of the NF-e 4.00 screen (NF-e 4.00, CT-e 3.00 and 4.00) and its supplier advances:
// header, supplier, payable titles and, for a CT-e, the related documents; the item rows come
// with the entry category. Amounts of the document are read locale-free with a point, so the
// workstation's number format never changes them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlCargaComum.h"
#include "purchases/U_NotaEntradaChave.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

namespace compras {

namespace {

// The document's decimal text ("1234.50"); empty counts 0; anything else raises the conversion error.
double NumeroXml(const std::string& texto) {
  if (texto.empty()) return 0;
  double v = 0;
  if (!db::TryStrToFloat(texto, v)) throw db::ConversionError("'" + texto + "' não é um valor numérico válido");
  return v;
}

// Rounds to the nearest cent so that later sums and comparisons run on whole numbers. 0.29 * 100
// is 28.999999999999996 as a double: cutting it off would give 28, llround gives 29.
int64_t Centavos(double v) { return std::llround(v * 100); }

// substr throws when the start lies beyond the end of the text. The test turns that case into an
// empty string, and a text that ends early gives what is left of it.
std::string Trecho(const std::string& s, size_t inicio, size_t n) { return inicio < s.size() ? s.substr(inicio, n) : ""; }

// A "dd/mm/yyyy" text as a date (the conversion error for anything else); "//" stays empty.
db::Value Data(const std::string& ddmmaaaa) {
  if (ddmmaaaa == "//") return db::Value();
  return db::Value(db::StrToDateTime(ddmmaaaa));
}

// The text of a plain node's child (empty when absent), without creating it.
std::string Filho(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  // A null node is accepted, so the result of a failed lookup can be passed in unchecked.
  if (!no) return "";
  xmlbinding::IXMLNodePtr f = no->Get_ChildNodes()->FindNode(nome);
  return f ? f->Get_Text() : "";
}

// Null in gives null out, which lets calls be nested along a path: a missing level anywhere ends
// in null instead of a failure.
xmlbinding::IXMLNodePtr No(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  return no ? no->Get_ChildNodes()->FindNode(nome) : nullptr;
}

// The element named like the first one found among no's children, then each following sibling of that name.
std::vector<xmlbinding::IXMLNodePtr> Sequencia(const xmlbinding::IXMLNodePtr& no, const char* nome) {
  std::vector<xmlbinding::IXMLNodePtr> r;
  // The walk passes over every later sibling, so text nodes and elements of another name in
  // between are skipped, not taken as the end of the run.
  for (xmlbinding::IXMLNodePtr n = No(no, nome); n; n = n->NextSibling())
    if (n->Get_NodeType() == xmlbinding::ntElement && n->Get_LocalName() == nome) r.push_back(n);
  return r;
}

const char* const kSqlFormatoST =
    "SELECT NULL CODIGO, '' DESCRICAO, 0 ORDEM FROM DUAL"
    " UNION ALL SELECT 1, 'ICMS Retido por ST', 1 FROM DUAL"
    " UNION ALL SELECT 2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento', 2 FROM DUAL"
    " ORDER BY 3";

const char* const kSqlParametrosMateriais =
    "SELECT codigo_tipo_ligacao, codigo_grupo_tensao FROM TALVO_MAT.PARAMETRO_MATERIAIS"
    " WHERE codigo_empresa = :codigo_empresa";

// The emitter's entity with its supplier and client roles; by supplier code or by CPF/CNPJ.
#define ENTIDADE_COLUNAS                                                                                       \
  "SELECT E.ID_ENTIDADE, E.NOME, E.UF, E.CODIGO_ENTIDADE, F.CODIGO_FORNECEDOR,"                                \
  "       NVL(F.NATUREZA_ESTABELECIMENTO, '0') NATUREZA_ESTABELECIMENTO,"                                      \
  "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 ELSE 0 END"               \
  "         ENQUADRAMENTO_CLIENTE,"                                                                            \
  "       CASE WHEN E.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END ENQUADRAMENTO_FORNECEDOR"                         \
  "  FROM TALVO_VEN.ENTIDADE E"                                                                                \
  "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"                                        \
  "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
// The left joins can give several rows for one entity, and the load reads only the first, so the
// ORDER BY decides which one counts. Oracle sorts nulls last in ascending order: in the CNPJ
// search a row with a supplier code comes before one without.
const char* const kSqlEntidadePorFornecedor =
    ENTIDADE_COLUNAS " WHERE F.CODIGO_FORNECEDOR = :fornecedor ORDER BY C.CODIGO_CLIENTE";
// By its digits: the registry keeps the number with or without punctuation.
const char* const kSqlEntidadePorCnpj =
    ENTIDADE_COLUNAS " WHERE TALVO.SO_NUMERO(E.CPF_CNPJ) = :cnpj ORDER BY F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE";

// One instalment of the document before the advances are taken off.
struct Parcela {
  // The nDup of an NF-e or the CT-e's own number. When comValor is false the document gave no
  // amount, and centavos is then 0 without meaning a value of zero.
  std::string numero;
  std::string vencimento;  // dd/mm/yyyy
  bool comValor;
  int64_t centavos;
};

// The advance sum taken off the instalments in due-date order (equal dates in document order): the
// earliest ones shrink first, one fully covered gives no title. An instalment without value stays so.
void DescontaAdiantamentos(std::vector<Parcela>& parcelas, int64_t adiantamentos) {
  // Positions are sorted, not the instalments themselves: the vector keeps the document's order,
  // in which the titles are numbered later.
  std::vector<size_t> ordem;
  for (size_t i = 0; i < parcelas.size(); ++i)
    if (parcelas[i].comValor) ordem.push_back(i);
  // Turns dd/mm/yyyy into yyyymmdd so that comparing text compares dates: "05/03/2024" becomes
  // "20240305". A date of "//" gives the key "//", which sorts before any digit, so an undated
  // instalment is reduced first.
  const auto chave = [&](size_t i) {
    const std::string& v = parcelas[i].vencimento;
    return Trecho(v, 6, 4) + Trecho(v, 3, 2) + Trecho(v, 0, 2);
  };
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return chave(a) < chave(b); });
  // With advances of 150.00 and two instalments of 100.00, the earlier one loses 10000 cents and
  // falls to 0, and the later one loses the remaining 5000 and keeps 50.00. Once the advances are
  // used up, tirado is 0 for the rest.
  for (size_t i : ordem) {
    const int64_t tirado = std::min(adiantamentos, parcelas[i].centavos);
    parcelas[i].centavos -= tirado;
    adiantamentos -= tirado;
  }
}

}  // namespace

// The order of the steps matters. The header supplies the total and the dates, the supplier step
// sets codFornec and RazaoSocial, and the titles use all of these. The document matching nEspecie,
// DocXML or DocXMLCTe, must already be loaded, since it is read without a test.
void ImportacaoXml::CarregaDadosNotaFiscal() {
  // 1. Preparation.
  if (Q_FormatoST.SQL().Text().empty()) Q_FormatoST.SQL().SetText(kSqlFormatoST);
  Q_FormatoST.Close();
  Q_FormatoST.Open();
  // Goes up only when a title is written, so instalments covered by advances leave no gap in the
  // numbering.
  int parcela = 1;
  edt_CategoriaEntrada = 0;
  DataEmissao.clear();
  edt_DataEmi.clear();
  // Only the exact text "NFE" selects the NF-e path; any other species is read as a CT-e.
  TipoDocumentoXML = nEspecie == "NFE" ? "NFe" : "CTe";
  const bool nfe = TipoDocumentoXML == "NFe";
  pTituloPagar_Visible = !nfe;
  for (db::MemTable* t : {&RxMemoryData, &RxMDistribuicaoCusto, &RxMemoryOrdemCompra, &RxMemoryBO,
                          &RxMemoryOcAnimais}) {
    // A row still being inserted or edited from an earlier load is dropped before the table is
    // emptied. Active is tested first because a closed table is not in Browse state either and has
    // nothing to cancel.
    if (t->Active() && t->State() != db::DataSetState::Browse) t->Cancel();
    t->EmptyTable();
  }
  Memo_OrdemCompra.clear();
  if (Q_ParametrosMateriais.SQL().Text().empty()) Q_ParametrosMateriais.SQL().SetText(kSqlParametrosMateriais);
  // Closed and opened again so that the result belongs to the current CodigoEmpresa and not to the
  // one of an earlier load.
  Q_ParametrosMateriais.Close();
  Q_ParametrosMateriais.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
  Q_ParametrosMateriais.Open();

  // 2. Header.
  procNFe_v400::IXMLInfNFePtr infNFe;
  // Just one of the two pointers is filled, so each later use stands under the same nfe test.
  procCTe_v200::IXMLInfCtePtr infCte;
  if (nfe) {
    infNFe = DocXML->Get_NFe()->Get_InfNFe();
    auto ide = infNFe->Get_Ide();
    auto tot = infNFe->Get_Total()->Get_ICMSTot();
    ChaveAcessoNFe = infNFe->Get_Id();
    DataEmissao = DataXml(ide->Get_DhEmi());
    NumeroNota = ide->Get_NNF();
    Serie = ide->Get_Serie();
    Especie = ide->Get_Mod();
    // The totals stay as the document's text; step 7 converts ValorTotal when it needs a number.
    DespesasAcessorias = tot->Get_VOutro();
    ValorTotal = tot->Get_VNF();
    Descontos = tot->Get_VDesc();
    TotalProdutos = tot->Get_VProd();
    ValorIPINota = tot->Get_VIPI();
    ValorFrete = tot->Get_VFrete();
    ValorSeguro = tot->Get_VSeg();
    SubstituicaoICMS = tot->Get_VST();
    btnPreview_Visible = true;
    grpDocReferenciados_Visible = false;
  } else {
    infCte = DocXMLCTe->Get_CTe()->Get_InfCte();
    auto ide = infCte->Get_Ide();
    // The steps below read NumeroNota, DataEmissao and ValorTotal for both kinds of document. This
    // branch assigns none of them itself, so they have to come from this call.
    carga::CabecalhoCTe(*this, infCte);
    ValorIPINota = "0";
    ValorIPI = "0";
    cMunicipioOrigem = ide->Get_CMunIni();
    cMunicipioDestino = ide->Get_CMunFim();
    UFIni = ide->Get_UFIni();
    UFFim = ide->Get_UFFim();
    btnPreview_Visible = false;
    grpDocReferenciados_Visible = true;
  }
  nNF = NumeroNota;  // the number the import's messages begin with

  // 3. Supplier.
  db::Query ent(&Base());
  // A supplier code already set wins over the document's CNPJ. The code found is written back
  // below, so another load on the same object searches by code unless the field is reset to 0.
  if (codigo_fornecedor != 0) {
    ent.SQL().SetText(kSqlEntidadePorFornecedor);
    ent.ParamByName("fornecedor").SetAsFloat(codigo_fornecedor);
  } else {
    ent.SQL().SetText(kSqlEntidadePorCnpj);
    // Both sides are cut down to digits; with punctuation left in, the comparison would find
    // nothing.
    ent.ParamByName("cnpj").SetAsString(SomenteNumeros(CNPJEmitente));
  }
  ent.Open();
  if (ent.IsEmpty()) {
    Informacao("Entidade não cadastrada", "Importação XML");
    // The load ends here, before the title steps, but the header fields are already filled and the
    // working tables emptied.
    ui::Abort();
  }
  codFornec = ent.FieldByName("CODIGO_FORNECEDOR").IsNull() ? 0 : ent.FieldByName("CODIGO_FORNECEDOR").AsFloat();
  IdEntidade = ent.FieldByName("ID_ENTIDADE").AsFloat();
  codigo_fornecedor = codFornec;
  codFornecNf = codFornec;
  UF = ent.FieldByName("UF").AsString();
  long long natureza = 0;
  // Text that is no whole number counts as 0, the same value the query gives for an entity without
  // a supplier record.
  if (!db::TryStrToInt(ent.FieldByName("NATUREZA_ESTABELECIMENTO").AsString(), natureza)) natureza = 0;
  NaturezaEstabelecimento = static_cast<int>(natureza);
  if (const char* d = DescricaoNatureza(NaturezaEstabelecimento)) NaturezaEstabelecimentoDescricao = d;
  // 2 stands for SIMPLES_NACIONAL, 1 for CONSUMIDOR_FINAL and 0 for neither. An entity with both
  // flags gets 2, as that case is tested first; the supplier's value is only ever 2 or 0.
  EnquadramentoCliente = static_cast<int>(ent.FieldByName("ENQUADRAMENTO_CLIENTE").AsInteger());
  EnquadramentoFornecedor = static_cast<int>(ent.FieldByName("ENQUADRAMENTO_FORNECEDOR").AsInteger());
  if (const char* d = DescricaoEnquadramento(EnquadramentoCliente)) EnquadramentoClienteDescricao = d;
  if (const char* d = DescricaoEnquadramento(EnquadramentoFornecedor)) EnquadramentoFornecedorDescricao = d;
  RazaoSocial = ent.FieldByName("NOME").AsString();
  L_Remetente = RazaoSocial;
  if (DataEmissao != "//") {
    db::StrToDateTime(DataEmissao);  // a date not of the layout's form ends the load here
    edt_DataEmi = DataEmissao;
    edt_DataEmi_Enabled = false;
  } else {
    // Without an issue date in the document the field stays empty and open for typing; a date that
    // was read is locked.
    edt_DataEmi_Enabled = true;
  }

  // 4. Company.
  const db::Value uf = Base().Session().QueryValue(
      "SELECT UF FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e", {{"e", CodigoEmpresa}});
  UfDestinatario = uf.IsNull() ? "" : uf.AsString();

  // 5. Captions.
  L_Documento = NumeroNota;
  L_Valor = ValorTotal;

  // 6. Transport.
  if (nfe) {
    auto transp = infNFe->Get_Transp();
    auto vol = transp->Get_Vol();
    for (int i = 0; i < vol->Get_Count(); ++i) {
      PesoBruto = vol->Get_Item(i)->Get_PesoB();
      EspVol = vol->Get_Item(i)->Get_Esp();
      PesoLiquido = vol->Get_Item(i)->Get_PesoL();
    }
    PlacaTransporte = transp->Get_VeicTransp()->Get_Placa();
    UFTransportadora = transp->Get_Transporta()->Get_UF();
    // A carrier without a CNPJ is identified by its CPF.
    DocumentoTransportadora = SomenteNumeros(transp->Get_Transporta()->Get_CNPJ().empty()
                                                 ? transp->Get_Transporta()->Get_CPF()
                                                 : transp->Get_Transporta()->Get_CNPJ());
  } else {
    PesoBruto = EspVol = PesoLiquido = "0";
    PlacaTransporte.clear();
    UFTransportadora.clear();
  }

  // 7. Titles.
  if (RxMTitulos.State() != db::DataSetState::Browse) RxMTitulos.Cancel();
  RxMTitulos.EmptyTable();
  RxMemoryDocRelacionados.EmptyTable();
  // TotalAdiantamentos adds the advance it takes to this same list 1, so the list is cleared
  // before the advance query is opened for the new document.
  LimpaClausulaIn(1);
  AbreTituloAdiantamentoImportacao(*this);
  // Must be set before TotalAdiantamentos runs, which limits an advance to this total and hands it
  // to the selection dialog.
  nValotTotalNF = NumeroXml(ValorTotal);
  const int64_t adiantamentos = Centavos(TotalAdiantamentos());
  const int64_t total = Centavos(nValotTotalNF);
  // Advances that reach the total leave nothing to pay, so no instalment is read: 1000.00 against
  // 1000.00 gives none, 999.99 still does. A total of 0 lets the document's instalments through
  // whatever the advances are.
  if (total == 0 || adiantamentos < total) {
    std::vector<Parcela> parcelas;
    if (nfe) {
      for (const auto& dup : Sequencia(infNFe->Get_Cobr(), "dup")) {
        const std::string v = Filho(dup, "vDup");
        parcelas.push_back({Filho(dup, "nDup"), DataXml(Filho(dup, "dVenc")), !v.empty(), Centavos(NumeroXml(v))});
      }
    } else {
      sbInserirTitulo_Enabled = sbExcluirTitulo_Enabled = true;
      xmlbinding::IXMLNodePtr fat = No(No(infCte, "infCTeNorm"), "cobr");
      fat = No(fat, "fat");
      if (fat) {
        std::string v = Filho(fat, "vOrig");
        // Without vOrig the first component of the service price is used; if that is missing too,
        // the title is created with no value.
        if (v.empty()) {
          auto comp = infCte->Get_VPrest()->Get_Comp();
          if (comp->Get_Count() > 0) v = comp->Get_Item(0)->Get_VComp();
        }
        // A CT-e gives at most one instalment, due on the issue date.
        parcelas.push_back({NumeroNota, DataEmissao, !v.empty(), Centavos(NumeroXml(v))});
      }
    }
    DescontaAdiantamentos(parcelas, adiantamentos);
    for (const Parcela& p : parcelas) {
      // An instalment stated as 0.00 is dropped here as well, while one with no amount passes and
      // leaves Valor unset.
      if (p.comValor && p.centavos <= 0) continue;  // covered by the advances
      AcrescentaTitulo(RxMTitulos, [&] {
        RxMTitulos.FieldByName("Fornecedor").SetAsFloat(codFornec);
        PoeTexto(RxMTitulos.FieldByName("RazaoSocial"), RazaoSocial);
        RxMTitulos.FieldByName("Sequencial").SetAsInteger(parcela++);
        RxMTitulos.FieldByName("Aprovado").SetAsInteger(0);
        if (p.comValor) RxMTitulos.FieldByName("Valor").SetAsFloat(p.centavos / 100.0);
        PoeTexto(RxMTitulos.FieldByName("NumeroDuplicata"), p.numero);
        RxMTitulos.FieldByName("DataVencimento").SetValue(Data(p.vencimento));
      });
    }
  }

  // 8. Related documents of a CT-e.
  if (!nfe) {
    RxMemoryDocRelacionados.EmptyTable();
    // Adds one row per access key, found or not. A key with no stored note is described from the
    // key itself, whose fixed layout holds the model at offset 20, the series at 22 and the number
    // at 25.
    const auto relaciona = [this](const std::string& chave, const char* especieNaoEncontrada) {
      db::Query q(&Base());
      q.SQL().SetText(kSqlBuscaNotaEntradaSaida);
      q.ParamByName("chave_acesso").SetAsString(chave);
      q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
      q.Open();
      db::MemTable& r = RxMemoryDocRelacionados;
      r.Append();
      PoeTexto(r.FieldByName("chaveacesso"), chave);
      if (!q.IsEmpty()) {
        const db::Value emissao = q.FieldByName("DATA_EMISSAO").Value();
        PoeTexto(r.FieldByName("DataEmissao"),
                 emissao.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_EMISSAO").AsDateTime()));
        PoeTexto(r.FieldByName("serie"), q.FieldByName("SERIE").AsString());
        r.FieldByName("Nota").SetValue(q.FieldByName("NOTA").Value());
        PoeTexto(r.FieldByName("Mod"), q.FieldByName("MODELO").AsString());
        PoeTexto(r.FieldByName("Valor"), q.FieldByName("VALOR_TOTAL").AsString());
        PoeTexto(r.FieldByName("especie"), q.FieldByName("ESPECIE").AsString());
        r.FieldByName("sequencial_nota").SetValue(q.FieldByName("SEQUENCIAL_NOTA").Value());
        r.FieldByName("NotaNaoEncontrada").SetAsInteger(0);
        PoeTexto(r.FieldByName("tipo_doc"), q.FieldByName("TIPO_DOC").AsString());
        PoeTexto(r.FieldByName("situacao"), q.FieldByName("SITUACAO").AsString());
      } else {
        r.FieldByName("NotaNaoEncontrada").SetAsInteger(1);
        PoeTexto(r.FieldByName("serie"), Trecho(chave, 22, 3));
        long long numero = 0;
        // "000012345" becomes 12345. A key too short to hold the number gives an empty text, the
        // conversion fails and Nota stays unset.
        if (db::TryStrToInt(Trecho(chave, 25, 9), numero)) r.FieldByName("Nota").SetAsFloat(static_cast<double>(numero));
        PoeTexto(r.FieldByName("Mod"), Trecho(chave, 20, 2));
        PoeTexto(r.FieldByName("especie"), especieNaoEncontrada);
        r.FieldByName("sequencial_nota").SetAsFloat(0);
        PoeTexto(r.FieldByName("tipo_doc"), "Não Encon.");
        PoeTexto(r.FieldByName("situacao"), "");
      }
      r.Post();
    };
    // If any level of the path is absent the list is empty and no row is added.
    for (const auto& n : Sequencia(No(No(infCte, "infCTeNorm"), "infDoc"), "infNFe")) relaciona(Filho(n, "chave"), "NFe");
    if (xmlbinding::IXMLNodePtr comp = No(infCte, "infCteComp")) relaciona(Filho(comp, "chCTe"), "CTe");
  }

  // 9. End: the items come with the category, so there is nothing to order yet.
  Confere = true;
  lbPreenchimento_Visible = edt_Data.empty() || edt_CategoriaEntrada == 0;
  HabilitaDesabilitaColunasImpostoAuto();
}

// Does more than add up: it may question the user, add a title row and reopen the advance query.
// codFornec, RazaoSocial and nValotTotalNF must be set beforehand.
double ImportacaoXml::TotalAdiantamentos() {
  db::Query& q = Q_Titulo_Adiantamento;
  if (!q.Active()) AbreTituloAdiantamentoImportacao(*this);
  q.First();
  // A single advance is offered directly, several go through the selection dialog, and with none
  // no question is asked.
  if (q.RecordCount() == 1) {
    if (ui::MessageDlg("Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse "
                       "título na Nota Entrada?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes) {
      if (q.FieldByName("DATA_BAIXA").IsNull()) {
        ui::MessageDlg("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                           q.FieldByName("NUMERO_TITULO").AsString() + ") para poder inclui-lo nos Vencimentos desta Nota!",
                       ui::mtError, ui::mbOK);
      } else {
        const db::Value seq = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        const int64_t aberto = Centavos(q.FieldByName("VALOR_ABERTO").AsFloat());
        // What the advances already counted leave of the total, never below 0. With a total of
        // 1000.00, 800.00 already counted and 500.00 open, livre is 200.00 and the title gets
        // 200.00.
        const int64_t livre = std::max<int64_t>(0, Centavos(nValotTotalNF) - Centavos(somaAdiantamentos()));
        AcrescentaTitulo(RxMTitulos, [&] {
          RxMTitulos.FieldByName("Valor").SetAsFloat(std::min(aberto, livre) / 100.0);
          PoeTexto(RxMTitulos.FieldByName("NumeroDuplicata"), q.FieldByName("NUMERO_TITULO").AsString());
          RxMTitulos.FieldByName("DataVencimento").SetValue(q.FieldByName("DATA_VENCIMENTO").Value());
          RxMTitulos.FieldByName("Fornecedor").SetAsFloat(codFornec);
          PoeTexto(RxMTitulos.FieldByName("RazaoSocial"), RazaoSocial);
          RxMTitulos.FieldByName("Sequencial").SetAsInteger(seq.AsInteger());
          RxMTitulos.FieldByName("SequencialTitulo").SetValue(seq);
          RxMTitulos.FieldByName("Aprovado").SetAsInteger(q.FieldByName("SITUACAO_APROVACAO").AsInteger());
          // Marks the row as an advance; the instalments written by the load do not set this
          // field.
          RxMTitulos.FieldByName("Adiantamento").SetAsInteger(1);
        });
        // The advance goes into the list before the query is reopened, so the new result is built
        // with it.
        InsereClausulaIn(1, TVariant::Float(seq.AsFloat()));
        AbreTituloAdiantamentoImportacao(*this);
      }
    }
  } else if (q.RecordCount() > 1) {
    if (ui::MessageDlg("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos "
                       "para adicionar na Nota Entrada?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes) {
      auto* dialogo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(nullptr, *this);
      // Frees the form when the block is left, also when ShowModal ends in an exception.
      struct Libera {
        ui::Form* f;
        ~Libera() { ui::Free(f); }
      } libera{dialogo};
      dialogo->rVALOR_TOTAL = nValotTotalNF;
      dialogo->ShowModal();
    }
  }
  // Summed again after the dialogs, so a refusal or an unsettled advance returns just what was
  // already counted.
  return somaAdiantamentos();
}

}  // namespace compras
