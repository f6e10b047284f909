/*
 * Keeps the state of an XML import apart from any form: the rules of its screen generation, the
 * in-memory tables, and the received document with its typed binding. The constructor prepares
 * queries, tables and event hooks; CarregaXML then takes the text, and ExecutaWS binds it to the
 * layout that generation and document kind call for and reads sender and recipient from it.
 * CarregaXML has to run before ExecutaWS. One flag shared by the whole program tells whether an
 * unattended import is running, and creating a model lowers it.
 */
#include "purchases/U_ImportacaoXml.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

namespace compras {

namespace {
// Shared by every model in the program, not kept per import. ContextoImportacaoAutomatica raises
// it and puts it back; the ImportacaoXml constructor lowers it.
bool importacaoAutomaticaMultiCTe = false;
}

bool ImportacaoAutomaticaMultiCTe() { return importacaoAutomaticaMultiCTe; }

// Create the model before this object: a model built inside the scope lowers the flag again, and
// the rest of that scope would run as an attended import.
ContextoImportacaoAutomatica::ContextoImportacaoAutomatica() : anterior_(importacaoAutomaticaMultiCTe) {
  importacaoAutomaticaMultiCTe = true;
}

// Puts back the value found on entry rather than false, so scopes can nest: after an inner scope
// ends, the outer one still reads true.
ContextoImportacaoAutomatica::~ContextoImportacaoAutomatica() { importacaoAutomaticaMultiCTe = anterior_; }

// The values are positional and must follow the field order of PoliticaGeracao. The statics live
// as long as the program, so the returned reference stays valid. Whatever is neither V3 nor V2
// gets the V1 policy.
const ImportacaoXml::PoliticaGeracao& ImportacaoXml::PoliticaDe(Geracao g) {
  static const PoliticaGeracao v3{"Importação de XML CTe 3.00 e NFe 4.00", true, true, true, true, true, false};
  static const PoliticaGeracao v2{"Importação de XML CTe 2.00 e NFe 3.10", false, false, false, false, false, false};
  static const PoliticaGeracao v1{"Importação de XML", false, false, false, false, false, true};
  return g == Geracao::V3 ? v3 : g == Geracao::V2 ? v2 : v1;
}

// The database is held by address and handed to the queries, so it must outlive the model.
ImportacaoXml::ImportacaoXml(Geracao geracao, db::Database& base) : geracao_(geracao), base_(&base) {
  // Creating an import screen ends whatever unattended import was flagged before it.
  importacaoAutomaticaMultiCTe = false;
  XMLDocument1 = xmlbinding::NewXMLDocument();
  Q_Titulo_Adiantamento.Name = "Q_Titulo_Adiantamento";
  Q_FormatoST.Name = "Q_FormatoST";
  Q_ParametrosMateriais.Name = "Q_ParametrosMateriais";
  Q_Titulo_Adiantamento.SetDatabase(base_);
  Q_FormatoST.SetDatabase(base_);
  Q_ParametrosMateriais.SetDatabase(base_);
  for (db::Query* q : {&Q_BuscaNfe, &Q_VerificaTransportadora, &qryItensCompra}) q->SetDatabase(base_);
  Q_BuscaNfe.Name = "Q_BuscaNfe";
  Q_VerificaTransportadora.Name = "Q_VerificaTransportadora";
  qryItensCompra.Name = "qryItensCompra";
  // Tables get their fields and are opened here, before the event hooks below are attached.
  CriaTabelas();
  for (db::Query* q : {&Q_RateioCusto, &Q_MaterialFornecedor, &Q_NatOperacao, &Q_STIcmsPara, &Q_IPIPara,
                       &Q_PISCofinsPara, &Q_UltimoLancamento, &Q_BuscaParametroImport, &q_CategoriaEntrada})
    q->SetDatabase(base_);
  Q_RateioCusto.Name = "Q_RateioCusto";
  Q_MaterialFornecedor.Name = "Q_MaterialFornecedor";
  Q_NatOperacao.Name = "Q_NatOperacao";
  Q_STIcmsPara.Name = "Q_STIcmsPara";
  Q_IPIPara.Name = "Q_IPIPara";
  Q_PISCofinsPara.Name = "Q_PISCofinsPara";
  Q_UltimoLancamento.Name = "Q_UltimoLancamento";
  Q_BuscaParametroImport.Name = "Q_BuscaParametroImport";
  q_CategoriaEntrada.Name = "q_CategoriaEntrada";
  LigaEventosGrade();
  LigaEventosFiscais();
  LigaEventosMaterial();
  LigaEventosTitulos();
  LigaEventosDistribuicao();
}

ImportacaoXml::~ImportacaoXml() = default;

namespace {
using FT = db::FieldType;

// A string field given no size gets 20 characters; other types keep size 0. The size matters
// later, because PoeTexto cuts texts to it. The field is returned so that a caller can go on to
// set its label.
db::Field& Campo(db::MemTable& t, const char* nome, FT tipo, int tamanho = 0, const char* formato = nullptr) {
  if (tipo == FT::String && tamanho == 0) tamanho = 20;
  db::Field& f = t.AddField(nome, tipo, tamanho);
  if (formato) f.DisplayFormat = formato;
  return f;
}

// The document's side of an item, first in the item table of every screen.
void CamposDocumento(db::MemTable& t, bool aux) {
  // For the grouped copy this yields null, which Campo takes as no display format.
  auto fmt = [aux](const char* f) { return aux ? nullptr : f; };
  const char* valor = "###,###,###,##0.00";
  Campo(t, "ProdutoDe", FT::String);
  Campo(t, "ProdutoPara", FT::String);
  Campo(t, "ProdutoDescricao", FT::String, 40);
  Campo(t, "ProdutoQtde", FT::Float, 0, fmt("#,###,##0.00"));
  Campo(t, "ProdutoUnitario", FT::Float, 0, fmt(valor));
  Campo(t, "ProdutoValor", FT::Float, 0, fmt(valor));
}

// The item fields of both screens, in their order; the NF-e 4.00 screen's extra ones where they stand.
// aux: the save's grouped copy (description of 40, no display formats, no NotaRemessa; on the NF-e
// 4.00 screen no AgruparMaterial either).
void CamposItens(db::MemTable& t, bool v3, bool aux) {
  auto fmt = [aux](const char* f) { return aux ? nullptr : f; };
  const char* valor = "###,###,###,##0.00";
  CamposDocumento(t, aux);
  Campo(t, "CfopDe", FT::String);
  // From here on the two V3 tables differ in field positions: CfopPara is at index 8 in the item
  // table and at 7 in the copy. Address the fields by name, not by index.
  if (!(aux && v3)) Campo(t, "AgruparMaterial", FT::String);
  Campo(t, "CfopPara", FT::String);
  for (const char* n : {"IcmsDe", "IcmsPara", "IpiDe", "IpiPara", "CofinsDe", "CofinsPara"}) Campo(t, n, FT::String);
  Campo(t, "AliquotaIPI", FT::Float, 0, fmt(",00.00"));
  Campo(t, "AliquotaIcms", FT::Float, 0, fmt(",00.00"));
  Campo(t, "ReducaoIcms", FT::Float);
  Campo(t, "AliquotaPis", FT::Float, 0, fmt(",00.0000"));
  Campo(t, "AliquotaCofins", FT::Float, 0, fmt(",00.0000"));
  for (const char* n : {"BaseCalculoIcms", "BaseCalculoIcmsST", "AliquotaIcmsST", "ValorIcmsST", "BaseCalculoIPI",
                        "ValorIPI", "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS", "ValorCofins", "DescontoItem",
                        "ValorFrete", "DespesasAcessorias", "ValorIcms"})
    Campo(t, n, FT::Float);
  Campo(t, "UnidadeMedida", FT::String);
  // A description of 50 characters fits the item table, but PoeTexto cuts it to 40 in the grouped
  // copy.
  Campo(t, "DescricaoProdutoPara", FT::String, aux ? 40 : 60);
  Campo(t, "UnidadeMaterial", FT::String);
  Campo(t, "FatorConversao", FT::Float);
  Campo(t, "QuantidadeConvertida", FT::Float, 0, fmt("#,0.000"));
  Campo(t, "CodigoAlmoxarifado", FT::Float);
  Campo(t, "AplicacaoDireta", FT::Integer);
  Campo(t, "id_item", FT::Integer);
  Campo(t, "ProdutoValorLiquido", FT::Float, 0, fmt(valor));
  Campo(t, "QuantidadeCompra", FT::Float, 0, fmt("#,0.000"));
  Campo(t, "UnidadeEstoque", FT::String);
  if (v3) {
    if (!aux) Campo(t, "NotaRemessa", FT::Integer);
    Campo(t, "SequencialNotaSaida", FT::Integer);
    Campo(t, "QtdeCxPc", FT::Integer);
    Campo(t, "PctReducaoAliq", FT::Integer);
  }
  for (const char* n : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
    Campo(t, n, FT::Float);
  if (aux) Campo(t, "LinhasAgrupadas", FT::Integer);  // how many lines the item joins
  if (v3)
    for (const char* n : {"FORMATO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
                          "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
      Campo(t, n, FT::Float);
}

// The legacy screen's item fields, in their order (the save's copy has the same, without formats).
void CamposItensV1(db::MemTable& t, bool aux) {
  // This layout has no id_item, ProdutoValorLiquido, QuantidadeCompra, UnidadeEstoque or
  // id_parametro_imp_ent fields. Code shared by the generations must not count on finding them in
  // the item table.
  auto fmt = [aux](const char* f) { return aux ? nullptr : f; };
  CamposDocumento(t, aux);
  for (const char* n : {"CfopDe", "CfopPara", "IcmsDe", "IcmsPara", "IpiDe", "IpiPara", "CofinsDe", "CofinsPara"})
    Campo(t, n, FT::String);
  for (const char* n : {"AliquotaIPI", "AliquotaIcms", "ReducaoIcms", "AliquotaPis", "AliquotaCofins", "BaseCalculoIcms",
                        "BaseCalculoIcmsST", "AliquotaIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI",
                        "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS", "ValorCofins", "DescontoItem", "ValorFrete",
                        "DespesasAcessorias", "ValorIcms"})
    Campo(t, n, FT::Float);
  Campo(t, "UnidadeMedida", FT::String);
  Campo(t, "DescricaoProdutoPara", FT::String, 40);
  Campo(t, "UnidadeMaterial", FT::String);
  Campo(t, "FatorConversao", FT::Float);
  Campo(t, "QuantidadeConvertida", FT::Float, 0, fmt("#,0.000"));
  Campo(t, "CodigoAlmoxarifado", FT::Float);
  Campo(t, "AplicacaoDireta", FT::Integer);
}

// Both distribution tables are built from this one layout, so a field added here appears in each
// of them.
void CamposDistribuicao(db::MemTable& t) {
  Campo(t, "CodigoContaContabil", FT::Float);
  Campo(t, "ContaContabil", FT::String, 100);
  Campo(t, "CodigoObjetoCusto", FT::String, 7);
  Campo(t, "ObjetoCusto", FT::String, 19);
  Campo(t, "Valor", FT::Float, 0, ",0.00");
  Campo(t, "ProdutoPara", FT::String);
  Campo(t, "CodigoAlmoxarifado", FT::Float);
  Campo(t, "id_item", FT::Integer);
  Campo(t, "Padrao", FT::Integer);  // 1: a default row of a save attempt (not shown)
}

// Cuts a text to n characters (UTF-8 sequences kept whole).
std::string CortaCaracteres(const std::string& s, int n) {
  // Counts characters but advances in bytes. For "Ação" and n = 2, "A" takes one byte and "ç" two,
  // so i ends at 3 and the result is "Aç".
  size_t i = 0;
  int contados = 0;
  while (i < s.size() && contados < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length of the sequence. A byte that is no valid lead
    // counts as one character of one byte, so the loop advances on malformed text too.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i += len;
    ++contados;
  }
  // A sequence broken off at the end of the text can carry i past the end: a lone three-byte lead
  // gives i = 3 for a size of 1. The min brings it back.
  return s.substr(0, std::min(i, s.size()));
}
}  // namespace

// Cuts without any notice to the caller: "12345678" put into NumeroDuplicata, which holds 7,
// becomes "1234567". A size of 0 means no limit, so the text goes in whole.
void ImportacaoXml::PoeTexto(db::Field& campo, const std::string& texto) {
  campo.SetAsString(campo.Size() > 0 ? CortaCaracteres(texto, campo.Size()) : texto);
}

// Defines the fields first and opens the tables at the end. A new table also has to be listed in
// Tabelas, or it is neither opened here nor emptied by EsvaziaTabelas.
void ImportacaoXml::CriaTabelas() {
  const bool v3 = geracao_ == Geracao::V3;
  RxMemoryData.Name = "RxMemoryData";
  RxMemoryDataAux.Name = "RxMemoryDataAux";
  RxMTitulos.Name = "RxMTitulos";
  RxMDistribuicaoCusto.Name = "RxMDistribuicaoCusto";
  RxMDistribuicaoCustoAux.Name = "RxMDistribuicaoCustoAux";
  RxMemoryOrdemCompra.Name = "RxMemoryOrdemCompra";
  RxMemoryDocRelacionados.Name = "RxMemoryDocRelacionados";
  RxMemoryBO.Name = "RxMemoryBO";
  RxMemoryOcAnimais.Name = "RxMemoryOcAnimais";

  if (Politica().legado) {
    CamposItensV1(RxMemoryData, false);
    CamposItensV1(RxMemoryDataAux, true);
  } else {
    CamposItens(RxMemoryData, v3, false);
    CamposItens(RxMemoryDataAux, v3, true);
  }
  // New items start with rates of 0 instead of null. The five names exist in both item layouts, so
  // one hook serves all generations; the grouped copy has no such hook.
  RxMemoryData.OnNewRecord = [](db::DataSet& d) {
    for (const char* n : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"})
      d.FieldByName(n).SetAsFloat(0);
  };

  Campo(RxMTitulos, "Fornecedor", FT::Float);
  Campo(RxMTitulos, "RazaoSocial", FT::String, 100);
  Campo(RxMTitulos, "NumeroDuplicata", FT::String, 7);
  Campo(RxMTitulos, "Valor", FT::Float, 0, "###,###,###,##0.00");
  Campo(RxMTitulos, "Sequencial", FT::Integer);
  Campo(RxMTitulos, "DataVencimento", FT::Date);
  Campo(RxMTitulos, "Aprovado", FT::Integer);
  // Outside V3 these fields do not exist, which is why somaAdiantamentos asks the policy before it
  // reads Adiantamento.
  if (v3) {
    Campo(RxMTitulos, "Adiantamento", FT::Integer);
    Campo(RxMTitulos, "SequencialTitulo", FT::Float);
    RxMTitulos.AddCalculatedField("AdiantamentoDescricao", FT::String, 40).SetDisplayLabel("Observação");
  }

  CamposDistribuicao(RxMDistribuicaoCusto);
  CamposDistribuicao(RxMDistribuicaoCustoAux);

  Campo(RxMemoryOrdemCompra, "NUMERO_ORDEM_COMPRA", FT::String, 15);
  if (v3) {
    Campo(RxMemoryOrdemCompra, "ANO_ORDEM_COMPRA", FT::Float);
    Campo(RxMemoryOrdemCompra, "CODIGO_EMPENHO", FT::Float).SetDisplayLabel("Conta Contábil");
    Campo(RxMemoryOrdemCompra, "PRAZO_PAGAMENTO", FT::String, 40);
    // Keeps Memo_OrdemCompra in step with the rows after each post or delete. The hooks belong in
    // this branch because the memo reads ANO_ORDEM_COMPRA, a V3 field. They capture this, so the
    // model must stay at its address.
    RxMemoryOrdemCompra.AfterPost = [this](db::DataSet&) { EscreveMemoOrdemCompra(); };
    RxMemoryOrdemCompra.AfterDelete = [this](db::DataSet&) { EscreveMemoOrdemCompra(); };
  }

  Campo(RxMemoryDocRelacionados, "Nota", FT::Float);
  Campo(RxMemoryDocRelacionados, "DataEmissao", FT::String, 100);
  Campo(RxMemoryDocRelacionados, "especie", FT::String, 7);
  Campo(RxMemoryDocRelacionados, "serie", FT::String, 19);
  Campo(RxMemoryDocRelacionados, "chaveacesso", FT::String, 44);
  Campo(RxMemoryDocRelacionados, "Mod", FT::String);
  Campo(RxMemoryDocRelacionados, "Valor", FT::String);
  // In the other generations RxMemoryBO and RxMemoryOcAnimais get a name but no fields, and
  // Tabelas leaves them out, so they are not opened here.
  if (v3) {
    Campo(RxMemoryDocRelacionados, "NotaNaoEncontrada", FT::Integer);
    Campo(RxMemoryDocRelacionados, "sequencial_nota", FT::Float);
    Campo(RxMemoryDocRelacionados, "tipo_doc", FT::String, 10);
    Campo(RxMemoryDocRelacionados, "situacao", FT::String, 30);

    Campo(RxMemoryBO, "ID_BOLETIM_OCORRENCIA_DEV", FT::Float);
    Campo(RxMemoryBO, "DATA", FT::DateTime);
    Campo(RxMemoryBO, "SEQUENCIAL_PEDIDO", FT::Float);
    Campo(RxMemoryBO, "DESC_RECEPCAO_FISICA", FT::String, 3);
    Campo(RxMemoryBO, "NF", FT::Float);
    Campo(RxMemoryBO, "TIPO_DEVOLUCAO", FT::String, 8);

    Campo(RxMemoryOcAnimais, "ID_NOTA_ENTRADA_ORD_COMP_GADO", FT::Float);
    Campo(RxMemoryOcAnimais, "SEQUENCIAL_NOTA_ENTRADA", FT::Float);
    Campo(RxMemoryOcAnimais, "ID_ORDEM_COMPRA_GADO", FT::Float);
    Campo(RxMemoryOcAnimais, "PECUARISTA", FT::String, 100);
    Campo(RxMemoryOcAnimais, "PROPRIEDADE", FT::String, 40);
    Campo(RxMemoryOcAnimais, "VALOR_TOTAL", FT::Float);
  }
  for (db::MemTable* t : Tabelas()) t->Open();

  // The columns are looked up at each opening, and one that the result lacks is skipped.
  Q_Titulo_Adiantamento.AfterOpen = [](db::DataSet& d) {
    for (const char* n : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
      if (db::Field* f = d.FindField(n)) f->DisplayFormat = ",0.00";
  };
}

std::vector<db::MemTable*> ImportacaoXml::Tabelas() {
  std::vector<db::MemTable*> t{&RxMemoryData,         &RxMemoryDataAux,         &RxMTitulos,
                               &RxMDistribuicaoCusto, &RxMDistribuicaoCustoAux, &RxMemoryOrdemCompra,
                               &RxMemoryDocRelacionados};
  // This condition must match the one in CriaTabelas that gives these two tables their fields.
  if (geracao_ == Geracao::V3) {
    t.push_back(&RxMemoryBO);
    t.push_back(&RxMemoryOcAnimais);
  }
  return t;
}

void ImportacaoXml::EsvaziaTabelas() {
  for (db::MemTable* t : Tabelas()) {
    // A row still being inserted or edited is dropped before its table is emptied.
    if (t->State() != db::DataSetState::Browse && t->Active()) t->Cancel();
    t->EmptyTable();
  }
  // Cleared directly, because V2 and V1 have no delete hook to rewrite the memo.
  Memo_OrdemCompra.clear();
}

// Rebuilds the whole list instead of patching it, one line per order: year 2023 and number 154
// give "2023/154".
void ImportacaoXml::EscreveMemoOrdemCompra() {
  Memo_OrdemCompra.clear();
  // The method runs inside the table's own post and delete events, and the loop below moves the
  // cursor. The bookmark lets the user's row be current again afterwards.
  db::Bookmark b = RxMemoryOrdemCompra.GetBookmark();
  RxMemoryOrdemCompra.DisableControls();
  for (RxMemoryOrdemCompra.First(); !RxMemoryOrdemCompra.Eof(); RxMemoryOrdemCompra.Next())
    Memo_OrdemCompra.push_back(RxMemoryOrdemCompra.FieldByName("ANO_ORDEM_COMPRA").AsString() + "/" +
                               RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").AsString());
  // After the last row is deleted there is no row to return to, so the bookmark is tested before
  // the jump.
  if (!b.IsEmpty() && RxMemoryOrdemCompra.BookmarkValid(b)) RxMemoryOrdemCompra.GotoBookmark(b);
  RxMemoryOrdemCompra.EnableControls();
}

// Adds Valor for the rows marked 1: rows of 100 (marked), 250 (unmarked) and 50 (marked) give 150.
// The loop leaves the cursor of RxMTitulos at the end, so a caller that needs its current row must
// save it first.
double ImportacaoXml::somaAdiantamentos() {
  if (!Politica().adiantamentos) return 0;
  double soma = 0;
  for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
    if (RxMTitulos.FieldByName("Adiantamento").AsInteger() == 1) soma += RxMTitulos.FieldByName("Valor").AsFloat();
  return soma;
}

// Drops the bindings to the previous document before its text is replaced. The two CNPJ fields
// keep their earlier values until ExecutaWS clears them, so read them only after that call.
void ImportacaoXml::CarregaXML(const std::string& texto) {
  XmlRecebido = texto;
  DocXML.reset();
  DocXML310.reset();
  DocXMLCTe.reset();
  DocXML200.reset();
  DocXMLCTe104.reset();
  XMLDocument1->Set_Active(false);
  XMLDocument1->Set_XML(texto);
}

namespace {
// The CNPJ, or the CPF when the CNPJ reads empty.
template <class P>
std::string CnpjOuCpf(const P& parte) {
  // A template because each layout's binding has its own party types. The result may hold either
  // number, so a field named CNPJ can carry a CPF.
  std::string cnpj = parte->Get_CNPJ();
  return cnpj.empty() ? parte->Get_CPF() : cnpj;
}
}  // namespace

// On success one of the five bindings is set and the others are empty. With "CTE", V3 and V2 fill
// DocXMLCTe and V1 fills DocXMLCTe104; with "NFE" they fill DocXML, DocXML310 and DocXML200 in
// turn. The comparison is exact, and any text other than "NFE" is taken as a CT-e.
void ImportacaoXml::ExecutaWS(const std::string& especie) {
  // A document that fails to parse leaves nothing of the one read before.
  DocXML.reset();
  DocXML310.reset();
  DocXMLCTe.reset();
  DocXML200.reset();
  DocXMLCTe104.reset();
  CNPJEmitente.clear();
  CNPJDestinatario.clear();
  XMLDocument1->Set_Active(true);
  if (Politica().legado) {
    if (especie == "NFE") {
      DocXML200 = procNFe_v200::GetnfeProc(XMLDocument1);
      auto inf = DocXML200->Get_NFe()->Get_InfNFe();
      CNPJDestinatario = CnpjOuCpf(inf->Get_Dest());
      // The sender is read by CNPJ alone here and in both CT-e branches; the NF-e 3.10 and 4.00
      // branches fall back to the CPF.
      CNPJEmitente = inf->Get_Emit()->Get_CNPJ();
    } else {
      DocXMLCTe104 = procCTe_v104::GetcteProc(XMLDocument1);
      auto inf = DocXMLCTe104->Get_CTe()->Get_InfCte();
      CNPJDestinatario = CnpjOuCpf(inf->Get_Dest());
      CNPJEmitente = inf->Get_Emit()->Get_CNPJ();
    }
  } else if (especie != "NFE") {
    DocXMLCTe = procCTe_v200::GetcteProc(XMLDocument1);
    auto inf = DocXMLCTe->Get_CTe()->Get_InfCte();
    CNPJDestinatario = CnpjOuCpf(inf->Get_Dest());
    CNPJEmitente = inf->Get_Emit()->Get_CNPJ();
  } else if (Politica().nfe400) {
    DocXML = procNFe_v400::GetnfeProc(XMLDocument1);
    auto inf = DocXML->Get_NFe()->Get_InfNFe();
    CNPJDestinatario = CnpjOuCpf(inf->Get_Dest());
    CNPJEmitente = CnpjOuCpf(inf->Get_Emit());
  } else {
    DocXML310 = procNFe_v310::GetnfeProc(XMLDocument1);
    auto inf = DocXML310->Get_NFe()->Get_InfNFe();
    CNPJDestinatario = CnpjOuCpf(inf->Get_Dest());
    CNPJEmitente = CnpjOuCpf(inf->Get_Emit());
  }
}

// Goes through the current message service, so it may throw instead of returning: during the
// unattended CT-e import a box without a No button becomes an exception carrying this text.
void Informacao(const std::string& texto, const std::string& titulo) {
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = texto;
  r.caption = titulo;
  r.flags = ui::MB_OK | ui::MB_ICONINFORMATION;
  // Derived from the flags because a message service may decide by the buttons, as the unattended
  // import's does.
  r.buttons = ui::MessageBoxButtons(r.flags);
  ui::Messages().Show(r);
}

// Picks the parts by position and ignores any time after the date: "2024-03-15T10:20:00" gives
// "15/03/2024". Nothing is validated: "2024-03" gives "/03/2024" and an empty text gives "//".
std::string DataXml(const std::string& iso) {
  // The test is needed because substr throws when the start lies beyond the end of the text.
  const auto parte = [&](size_t i, size_t n) { return i < iso.size() ? iso.substr(i, n) : std::string(); };
  return parte(8, 2) + "/" + parte(5, 2) + "/" + parte(0, 4);
}

// Returns null for a code outside 0 to 4, so test the result before building a string from it. The
// bound is written out and must grow with the list of names.
const char* DescricaoNatureza(int codigo) {
  static const char* const nomes[] = {"Nulo", "Distribuidor", "Fabricante", "Operador Logístico", "Importador"};
  return codigo >= 0 && codigo <= 4 ? nomes[codigo] : nullptr;
}

// Follows the same contract with codes 0 to 2: 2 gives "Simples Nacional", 3 gives null.
const char* DescricaoEnquadramento(int codigo) {
  static const char* const nomes[] = {"Nulo", "Consumidor", "Simples Nacional"};
  return codigo >= 0 && codigo <= 2 ? nomes[codigo] : nullptr;
}

}  // namespace compras
