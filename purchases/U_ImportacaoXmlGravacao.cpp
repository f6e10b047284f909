// The save of both import screens: the order of its steps, the checks before and inside the
// transaction, the transaction itself, the party of the invoice and its header row.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/U_TALVO.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlGravacao.h"
#include "purchases/U_NotaEntradaChave.h"

namespace compras {

namespace {

constexpr const char* kInformacao = ".:: Informação ::.";

// A code field as a number; 0 when empty or no number.
double Numero(const db::Field& f) {
  if (f.IsNull()) return 0;
  if (f.IsNumeric()) return f.AsFloat();
  double v = 0;
  return db::TryStrToFloat(f.AsString(), v) ? v : 0;
}

void PostaPendente(db::DataSet& t) {
  if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
}

// A dd/mm/yyyy text as a day number; 0 when empty or not a date.
double Dia(const std::string& texto) {
  if (texto.find_first_not_of(" /") == std::string::npos) return 0;
  try {
    return std::floor(db::StrToDateTime(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

// A money or weight text of the document (point as decimal separator) as a number; empty gives 0.
double ComoNumero(const std::string& texto) { return texto.empty() ? 0 : db::StrToFloat(texto); }

// The registered carrier of a document's carrier CNPJ or CPF (digits), compared by digits whatever
// form the register keeps; none (or no document) leaves the invoice without one.
db::Value Transportadora(db::Connection& c, const std::string& documento) {
  if (documento.empty()) return {};
  return c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA"
                      " WHERE TALVO.SO_NUMERO(CGC) = :documento",
                      {{"documento", db::Value(documento)}});
}

std::string SemNFe(std::string chave) {
  for (std::size_t p; (p = chave.find("NFe")) != std::string::npos;) chave.erase(p, 3);
  return chave;
}

// The refusal of a check before anything is written: its box, then the silent stop.
[[noreturn]] void Recusa(const std::string& texto, const std::string& titulo = kInformacao) {
  Informacao(texto, titulo);
  ui::Abort();
}

// The party of the invoice by the category's DEVOLUCAO: a client for a return (its code kept in
// CodigoCliente), a supplier otherwise (its code into codFornec and codigo_fornecedor); then the
// issuer's entity active. levanta: the refusals raise (4.00 screen); otherwise each shows its box,
// prefixed for the 3.10 screen, and stops silently.
void VerificaParteNota(ImportacaoXml& m, double entidade, bool levanta, const std::string& prefixo) {
  const bool devolucao = m.q_CategoriaEntrada.Active() && !m.q_CategoriaEntrada.IsEmpty() &&
                         m.q_CategoriaEntrada.FindField("DEVOLUCAO") &&
                         m.q_CategoriaEntrada.FieldByName("DEVOLUCAO").AsInteger() == 1;
  const db::Params p{{"entidade", db::Value(entidade)}};
  const auto papel = [&](const std::string& texto) {
    if (levanta) throw std::runtime_error(" - " + texto);
    Recusa(prefixo + texto, "Informação");
  };
  m.CodigoCliente = 0;
  if (devolucao) {
    const db::Value cliente = m.Base().Handle()->QueryValue(
        "SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :entidade", p);
    if (cliente.IsNull()) papel("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.");
    m.CodigoCliente = cliente.AsFloat();
  } else {
    const db::Value fornecedor = m.Base().Handle()->QueryValue(
        "SELECT CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :entidade", p);
    if (fornecedor.IsNull()) {
      m.codFornec = 0;
      papel("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.");
    }
    m.codFornec = m.codigo_fornecedor = fornecedor.AsFloat();
  }
  if (EntidadeAtiva(entidade) == 0) {
    const std::string texto = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!";
    if (levanta) throw std::runtime_error(" - " + texto);
    ui::MessageDlg(texto + " ", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// The item lines in the order the save tests them: by material, a marked line after the others of
// its material (the grid's sort on "ProdutoPara; AgruparMaterial"); equal lines keep their order.
std::vector<db::Bookmark> OrdemDasLinhas(db::MemTable& t) {
  struct Linha {
    std::string produto;
    bool marcado;
    db::Bookmark posicao;
  };
  std::vector<Linha> linhas;
  for (t.First(); !t.Eof(); t.Next())
    linhas.push_back({t.FieldByName("ProdutoPara").AsString(), ImportacaoXml::Marcado(t.FieldByName("AgruparMaterial")),
                      t.GetBookmark()});
  std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
    return a.produto != b.produto ? a.produto < b.produto : a.marcado < b.marcado;
  });
  std::vector<db::Bookmark> ordem;
  for (const Linha& l : linhas) ordem.push_back(l.posicao);
  return ordem;
}

// What a failed save undid: its own transaction rolled back, or the caller's back to the save's
// savepoint (the caller's own work stays pending). A failure of the rollback itself does not hide
// the reason the save stopped.
void Desfaz(db::Connection& c, bool propria, std::optional<db::Connection::StatementScope>& ponto) {
  if (propria) {
    try {
      if (c.InTransaction()) c.Rollback();
    } catch (const std::exception&) {
    }
  }
  ponto.reset();
}

}  // namespace

void GravaEmTransacao(db::Connection& c, const std::function<void()>& corpo) {
  const bool propria = !c.InTransaction();
  if (propria) c.StartTransaction();
  std::optional<db::Connection::StatementScope> ponto;
  if (!propria) ponto.emplace(c);
  try {
    corpo();
    if (propria) c.Commit();
    else ponto->Release();
  } catch (...) {
    Desfaz(c, propria, ponto);
    throw;
  }
}

void ImportacaoXml::GravaNota() {
  if (geracao_ == Geracao::V1) {
    GravaNotaV1();
    return;
  }
  const bool v3 = geracao_ == Geracao::V3;
  // Both generations word what stops the save after the checks their own way; a silent stop's
  // reason is the platform's cancellation text.
  const auto falha = [&](const std::string& motivo) {
    return std::runtime_error(v3 ? "Erro ao importar nota " + NumeroNota + " - " + motivo
                                 : "Importação não realizada!\r\r" + motivo);
  };

  VerificaAntesTransacao();

  double nota = 0;
  try {
    GravaEmTransacao(base_->Session(), [&] {
      VerificaDentroTransacao();
      nota = InsereCabecalho();
      if (v3) {
        verificaOrdemCompraDireta();
        VinculaOrdensAnimais(nota);
        VinculaBoletins(nota);
      }
      AprendeMaterialFornecedor();
      AgrupaItens();
      AprendeConversoesEPares();
      InsereItens(nota);
      VerificaTotaisItens();
      InsereDistribuicaoCusto(nota);
      InsereOrdensEntregues(nota);
      InsereTitulos(nota);
      gravaDocumentosRelacionados(nota);
      AtualizaCaixasTransferencia(nota);
      // The received bytes go with the invoice, in the same transaction.
      gravaArquivoXML(nota);
      if (!v3) {
        atualizaDadosCustoMedioUnitario(nota);
        if (MostraAguarde) MostraAguarde(true);
        try {
          abreNotaImportada(nota);
        } catch (...) {
          if (MostraAguarde) MostraAguarde(false);
          throw;
        }
        if (MostraAguarde) MostraAguarde(false);
      }
    });
  } catch (const ui::EAbort& e) {
    // A check that refused has told the clerk in its own box already: nothing more to show (an
    // unattended caller gets the reason as the error it reports).
    SequencialNotaEntrada = 0;
    if (ImportacaoAutomaticaMultiCTe()) throw falha(e.what());
    throw;
  } catch (const std::exception& e) {
    SequencialNotaEntrada = 0;
    throw falha(e.what());
  } catch (...) {
    SequencialNotaEntrada = 0;
    throw;
  }

  // The invoice exists from here on: a failure is reported the same way and undoes nothing.
  try {
    ConcluiGravacao(nota);
  } catch (const std::exception& e) {
    throw falha(e.what());
  }
}

void ImportacaoXml::VerificaAntesTransacao() {
  if (edt_CategoriaEntrada != 0) FSeqCategoriaEntrada = db::Value(edt_CategoriaEntrada);
  const double hoje = std::floor(db::NowLocal());
  const bool dataVazia = edt_Data.find_first_not_of(" /") == std::string::npos;

  if (geracao_ == Geracao::V1) {
    // The legacy screen: every check before its transaction, each refusal worded as the screen
    // words it; the edit concerned takes the focus.
    geraCustoMedio = false;
    FocoGravacaoV1.clear();
    const auto recusaEm = [this](const char* edit, const std::string& texto) {
      FocoGravacaoV1 = edit;
      Recusa(texto);
    };
    if (dataVazia) recusaEm("edt_Data", "Operação não realizada! Data Entrada deve ser informada");
    if (hoje < Dia(edt_Data)) recusaEm("edt_Data", "Operação não realizada! Data Entrada não pode ser superior a data atual.");
    if (Dia(edt_DataEmi) == 0 || hoje < Dia(edt_DataEmi))
      recusaEm("edt_DataEmi",
               "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.");
    if (edt_CategoriaEntrada == 0)
      recusaEm("edt_CategoriaEntrada", "Operação não realizada! Categoria de Entrada deve ser informada.");
    PostaPendente(RxMemoryData);
    // Each PARA column over the whole table before the next one.
    for (auto [campo, nome, titulo] : {std::tuple{"ProdutoPara", "produto", "informação"},
                                       std::tuple{"CfopPara", "CFOP", "Informação"},
                                       std::tuple{"IcmsPara", "ICMS", "Informação"},
                                       std::tuple{"IpiPara", "IPI", "Informação"},
                                       std::tuple{"CofinsPara", "Pis/Cofins", "Informação"}}) {
      const db::Bookmark marca = RxMemoryData.GetBookmark();
      bool vazio = false;
      for (RxMemoryData.First(); !RxMemoryData.Eof() && !vazio; RxMemoryData.Next())
        vazio = RxMemoryData.FieldByName(campo).AsString().empty();
      if (!marca.IsEmpty() && RxMemoryData.BookmarkValid(marca)) RxMemoryData.GotoBookmark(marca);
      if (vazio) Recusa(std::string("Existe campo Para do ") + nome + " que deve ser informado.", titulo);
    }
    // The titles against the document total, in cents (duplicates carry IPI, ST and freight).
    VerificaSomaTitulos();
    // Every save starts from the entity the load found, not from the supplier code put in its place.
    if (IdEntidade == 0) IdEntidade = codFornec;
    VerificaParteNota(*this, IdEntidade, false, "");
  } else if (geracao_ == Geracao::V2) {
    geraCustoMedio = false;
    // Each refusal names the document.
    if (dataVazia) Recusa(nNF + " - Operação não realizada! Data Entrada deve ser informada");
    if (hoje < Dia(edt_Data)) Recusa(nNF + " - Operação não realizada! Data Entrada não pode ser superior a data atual.");
    if (Dia(edt_DataEmi) == 0 || hoje < Dia(edt_DataEmi))
      Recusa(nNF +
             " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.");
    if (edt_CategoriaEntrada == 0) Recusa(nNF + " - Operação não realizada! Categoria de Entrada deve ser informada.");
  } else {
    for (db::DataSet* t : {static_cast<db::DataSet*>(&RxMemoryData), static_cast<db::DataSet*>(&RxMDistribuicaoCusto),
                           static_cast<db::DataSet*>(&RxMTitulos)})
      PostaPendente(*t);
    if (dataVazia) Recusa("Operação não realizada! Data Entrada deve ser informada");
    if (hoje < Dia(edt_Data)) Recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.");
    if (Dia(edt_DataEmi) == 0 || hoje < Dia(edt_DataEmi))
      Recusa("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.");
    if (edt_CategoriaEntrada == 0) Recusa("Operação não realizada! Categoria de Entrada deve ser informada.");
    VerificaOrdemCompraObrigatoria();
    VerificaVinculosCategoria();
    VerificaFornecedorTitulos();

    // A CT-e's related documents must be in the system and finished.
    if (TipoDocumentoXML == "CTe" && !RxMemoryDocRelacionados.IsEmpty()) {
      db::MemTable& r = RxMemoryDocRelacionados;
      for (r.First(); !r.Eof(); r.Next()) {
        const std::string chave = r.FieldByName("chaveacesso").AsString();
        db::Query q(base_);
        q.Name = "Q_BuscaNotaEntradaSaida";
        q.SQL().SetText(kSqlBuscaNotaEntradaSaida);
        q.ParamByName("chave_acesso").SetAsString(chave);
        q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        q.Open();
        const auto erro = [](const std::string& texto) {
          ui::MessageDlg(texto, ui::mtError, ui::mbOK);
          ui::Abort();
        };
        const std::string chaveTexto = "\rChave de acesso: " + chave + "\r";
        if (q.IsEmpty())
          erro("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em "
               "\"Documentos Referenciados\"!" + chaveTexto + "É necessário lança-la primeiro.");
        const std::string tipo = q.FieldByName("TIPO").AsString();
        const std::string situacao = q.FieldByName("SITUACAO").AsString();
        if (tipo == "E" && situacao != "F")
          erro("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos Referenciados\" não está "
               "\"FECHADA\"!" + chaveTexto + "É necessário fechar essa nota primeiro.");
        if (tipo == "S" && situacao != "I")
          erro("Atenção! A Nota de Saida correspondente a Nota informada em \"Documentos Referenciados\" não está "
               "\"AUTORIZADA\"!" + chaveTexto + "É necessário verificar a situação da nota primeiro.");
      }
    }
  }

  // A document the company already has as a purchase invoice is not imported twice (a CT-e, an
  // unattended run or a second save after a failure past the commit would make a second one).
  if (NotaJaImportada()) {
    ui::MessageDlg(MensagemNotaJaCadastrada(*base_, CodigoEmpresa, SemNFe(ChaveAcessoNFe.empty() ? nChaveAcesso
                                                                                                 : ChaveAcessoNFe)),
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

bool ImportacaoXml::NotaJaImportada() {
  // The key as the header row stores it.
  const std::string chave = SemNFe(ChaveAcessoNFe.empty() ? nChaveAcesso : ChaveAcessoNFe);
  return !MensagemNotaJaCadastrada(*base_, CodigoEmpresa, chave).empty();
}

void ImportacaoXml::VerificaDentroTransacao() {
  // The legacy screen makes all its checks before its transaction (VerificaAntesTransacao).
  if (geracao_ == Geracao::V1) return;
  db::MemTable& itens = RxMemoryData;
  const bool v3 = geracao_ == Geracao::V3;
  PostaPendente(itens);
  PostaPendente(RxMDistribuicaoCusto);

  if (v3) {
    // Item lines: the firm's codes of every line not grouped, its unit, order, warehouse and CFOP;
    // the storage-shipment invoice of every line when the category asks for it.
    for (const db::Bookmark& linha : OrdemDasLinhas(itens)) {
      itens.GotoBookmark(linha);
      if (!Marcado(itens.FieldByName("AgruparMaterial"))) {
        for (auto [campo, nome] : {std::pair{"ProdutoPara", "produto"}, std::pair{"CfopPara", "CFOP"},
                                   std::pair{"IcmsPara", "ICMS"}, std::pair{"IpiPara", "IPI"},
                                   std::pair{"CofinsPara", "Pis/Cofins"}})
          if (itens.FieldByName(campo).AsString().empty())
            Recusa(std::string("Existe campo Para do ") + nome + " que deve ser informado.");
        validaUnidadeMedida(itens.FieldByName("UnidadeMaterial").AsString());
        verificaOrdemCompraDireta();
        if (!verificaAlmoxarifadoMaterial(Numero(itens.FieldByName("CodigoAlmoxarifado")),
                                          Numero(itens.FieldByName("ProdutoPara"))))
          ui::Abort();
        validaCfopEntrada();
      }
      if (vRealizaApontamentoRetornoNotaRemessa == 1 && itens.FieldByName("SequencialNotaSaida").AsString().empty())
        Recusa("Existe campo Nota Remessa que deve ser informado.");
    }
    PreparaTentativaGravacao();
    geraDistribuicaoOrdensCompra();
    geraDistribuicaoMultiCte();
    geraDistribuicaoFrete();
    CopiaDistribuicaoAux();
    VerificaSomaDistribuicao();
    VerificaSomaTitulos();
  } else {
    const auto falta = [this](const std::string& texto, const char* titulo) { Recusa(nNF + texto, titulo); };
    for (const db::Bookmark& linha : OrdemDasLinhas(itens)) {
      itens.GotoBookmark(linha);
      if (Marcado(itens.FieldByName("AgruparMaterial"))) continue;
      if (itens.FieldByName("ProdutoPara").AsString().empty())
        falta(" - Existe campo Para do produto que deve ser informado.", "informação");
      for (auto [campo, nome] : {std::pair{"CfopPara", "CFOP"}, std::pair{"IcmsPara", "ICMS"},
                                 std::pair{"IpiPara", "IPI"}, std::pair{"CofinsPara", "Pis/Cofins"}})
        if (itens.FieldByName(campo).AsString().empty())
          falta(std::string(" - Existe campo Para do ") + nome + " que deve ser informado.", "Informação");
      validaCfopEntrada();
      const std::string cfop = itens.FieldByName("CfopPara").AsString();
      if (cfop.size() < 4) {
        ui::MessageDlg(nNF + " - O Campo CFOP Para " + cfop + " não pode ser menor que 4 dígitos.", ui::mtWarning,
                       ui::mbOK);
        ui::Abort();
      }
    }
    PreparaTentativaGravacao();
    geraDistribuicaoOrdensCompra();
    CopiaDistribuicaoAux();
    VerificaSomaDistribuicao();
    if (!RxMTitulos.IsEmpty()) VerificaSomaTitulos();
  }

  VerificaParteNota(*this, IdEntidade, v3, nNF + " - ");

  if (!v3) {
    // The warehouse of each item, which the writing tests right before the item's row: asked here
    // so that the refusal comes before anything is written.
    for (itens.First(); !itens.Eof(); itens.Next()) {
      if (Marcado(itens.FieldByName("AgruparMaterial"))) continue;
      if (!verificaAlmoxarifadoMaterial(Numero(itens.FieldByName("CodigoAlmoxarifado")),
                                        Numero(itens.FieldByName("ProdutoPara"))))
        ui::Abort();
    }
  }
}

double ImportacaoXml::InsereCabecalho() {
  const bool v3 = geracao_ == Geracao::V3;
  const bool v1 = geracao_ == Geracao::V1;
  const bool cte = TipoDocumentoXML == "CTe";
  db::Connection& c = base_->Session();
  const double nota = ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA");

  std::string especie = "NF";
  if (Especie == "55" || Especie == "NFe") especie = "NFe";
  else if (Especie == "57" || Especie == "CTe") especie = "CTe";

  // Products and services: a service category of the 4.00 screen keeps the value as a service.
  double totalProdutos = ComoNumero(TotalProdutos), valorServicoNota = 0;
  if (v3 && vCategoriaServico != 0) {
    valorServicoNota = cte ? ComoNumero(valorServico) : totalProdutos;
    totalProdutos = 0;
  } else if ((v1 || v3) && cte) {
    // A CT-e is a service whatever the category: with products 0 and no service value the header
    // would hold nothing of it, and the closing would set its total to 0 against its items.
    totalProdutos = 0;
    valorServicoNota = ComoNumero(valorServico);
  } else if (cte) {
    totalProdutos = 0;
    valorServicoNota = db::StrToFloat(valorServico);  // the 3.10 screen requires it
  }

  std::string tipoFrete = "C";
  if (!cte) {
    std::string modFrete;
    if (v3 && DocXML) modFrete = DocXML->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete();
    else if (v1 && DocXML200) modFrete = DocXML200->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete();
    else if (!v3 && !v1 && DocXML310) modFrete = DocXML310->Get_NFe()->Get_InfNFe()->Get_Transp()->Get_ModFrete();
    tipoFrete = modFrete == "0" ? "C" : "F";
  }

  db::Query modelo(base_);
  modelo.Name = "Q_ModeloDocumento";
  modelo.SQL().SetText(
      "SELECT ID_MODELO_DOCUMENTO_EFD, CODIGO FROM TALVO_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :codigo");
  modelo.ParamByName("codigo").SetAsString(Especie);
  modelo.Open();
  // The legacy screen writes 0 for a species without a model.
  const db::Value idModelo = modelo.IsEmpty() ? (v1 ? db::Value(0.0) : db::Value())
                                              : modelo.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value();
  const std::string codigoModelo = modelo.IsEmpty() ? std::string() : modelo.FieldByName("CODIGO").AsString();
  db::Value ligacao, tensao;
  if (codigoModelo == "06" || codigoModelo == "28" || codigoModelo == "29") {
    if (!Q_ParametrosMateriais.Active() && !Q_ParametrosMateriais.SQL().Text().empty()) {
      Q_ParametrosMateriais.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
      Q_ParametrosMateriais.Open();
    }
    if (Q_ParametrosMateriais.Active() && !Q_ParametrosMateriais.IsEmpty()) {
      ligacao = Q_ParametrosMateriais.FieldByName("codigo_tipo_ligacao").Value();
      tensao = Q_ParametrosMateriais.FieldByName("codigo_grupo_tensao").Value();
    }
  }
  const auto cidade = [&](const std::string& ibge) -> db::Value {
    long long codigo = 0;
    // A CT-e's start and end towns (a model 57 invoice must have both to pass the header checks).
    if (ibge.empty() || !db::TryStrToInt(ibge, codigo)) return {};
    return c.QueryValue("SELECT ID_CIDADE FROM TALVO_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :ibge",
                        {{"ibge", db::Value(static_cast<int64_t>(codigo))}});
  };
  db::Value contrato, vencimentoParcela;
  if (v3 && contrato_despesa == 1) {
    long long n = 0;
    if (db::TryStrToInt(edtContrato, n)) contrato = db::Value(static_cast<int64_t>(n));
    if (Dia(edtDataVencimento) != 0) vencimentoParcela = db::Value(Dia(edtDataVencimento));
  }
  long long numero = 0;
  const db::Value numeroNota =
      db::TryStrToInt(NumeroNota, numero) ? db::Value(static_cast<int64_t>(numero)) : db::Value();

  db::Query q(base_);
  q.Name = "Q_InsereNotaEntrada";
  q.SQL().SetText(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA,"
      " NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS,"
      " TOTAL_PRODUTOS, VALOR_SERVICO, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS,"
      " OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, ISENTOS_IPI, OUTRAS_IPI, VALOR_IPI, FRETE, SITUACAO, VALOR_TRANSFERIDO,"
      " SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO, TIPO_FRETE, PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO,"
      " SUBSTITUICAO_ICMS, ORIGEM, UF, COMPLEMENTO, IMPRESSAO_BASE_ICMS, NECESSITA_AJUSTE_MANUAL,"
      " ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO, PLACA_VEICULO, UF_PLACA, CODIGO_INDICE, CHAVE_ACESSO_NFE,"
      " ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CONDICAO_PAGAMENTO, IMPORTADA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO,"
      " ORIGEM_FRETE, DESTINO_FRETE, ID_MODALIDADE_TRANSPORTE, ID_CONTRATO, VENCIMENTO_PARCELA,"
      " SEQUENCIAL_TRANSPORTADORA)"
      " VALUES (:nota, :fornecedor, :cliente, :empresa, :numero, :serie, :especie, :emissao, :entrada, :despesas,"
      " :total, :descontos, :produtos, :servico, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0,"
      " :ipi, :frete, 'A', 0, :categoria, :usuario, :tipo_frete, :peso_bruto, :peso_liquido, :especie_volumes,"
      " :livro, :st, 'M', :uf, 0, 0, 0, 0, 0, :placa, :uf_placa, '1', :chave, :modelo, NULL, 1, :ligacao, :tensao,"
      " :origem_frete, :destino_frete, :modalidade, :contrato, :vencimento_parcela, :transportadora)");
  const bool devolucao = CodigoCliente != 0;
  const auto valor = [&](const char* nome, const db::Value& v) { q.ParamByName(nome).SetValue(v); };
  valor("nota", db::Value(nota));
  valor("fornecedor", devolucao ? db::Value() : db::Value(codFornec));
  valor("cliente", devolucao ? db::Value(CodigoCliente) : db::Value());
  valor("empresa", db::Value(CodigoEmpresa));
  valor("numero", numeroNota);
  valor("serie", db::Value(Serie));
  valor("especie", db::Value(especie));
  q.ParamByName("emissao").SetAsDate(Dia(edt_DataEmi));
  q.ParamByName("entrada").SetAsDateTime(db::StrToDateTime(edt_Data));
  valor("despesas", db::Value(db::RoundSignificant(ComoNumero(DespesasAcessorias) + ComoNumero(ValorSeguro))));
  valor("total", db::Value(ComoNumero(ValorTotal)));
  valor("descontos", db::Value(ComoNumero(Descontos)));
  valor("produtos", db::Value(totalProdutos));
  valor("servico", db::Value(valorServicoNota));
  valor("ipi", db::Value(ComoNumero(v1 ? GValorIPI : ValorIPINota)));
  valor("frete", db::Value(ComoNumero(ValorFrete)));
  valor("categoria", FSeqCategoriaEntrada);
  valor("usuario", db::Value(UsuarioAtual()));
  valor("tipo_frete", db::Value(tipoFrete));
  valor("peso_bruto", db::Value(ComoNumero(PesoBruto)));
  valor("peso_liquido", db::Value(ComoNumero(PesoLiquido)));
  valor("especie_volumes", db::Value(EspVol));
  q.ParamByName("livro").SetAsDate(Dia(edt_Data));
  valor("st", db::Value(ComoNumero(SubstituicaoICMS)));
  valor("uf", db::Value(UF));
  valor("placa", db::Value(PlacaTransporte));
  valor("uf_placa", db::Value(UFTransportadora));
  valor("chave", db::Value(SemNFe(ChaveAcessoNFe)));
  valor("modelo", idModelo);
  valor("ligacao", ligacao);
  valor("tensao", tensao);
  valor("origem_frete", cidade(cMunicipioOrigem));
  valor("destino_frete", cidade(cMunicipioDestino));
  valor("modalidade", v3 && vIdModalidadeTransporte >= 1 ? db::Value(vIdModalidadeTransporte) : db::Value());
  valor("contrato", contrato);
  valor("transportadora", Transportadora(c, DocumentoTransportadora));
  if (vencimentoParcela.IsNull()) valor("vencimento_parcela", db::Value());
  else q.ParamByName("vencimento_parcela").SetAsDate(vencimentoParcela.AsFloat());
  q.ExecSQL();
  return SequencialNotaEntrada = nota;
}

}  // namespace compras
