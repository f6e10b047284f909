// The NFS-e page of both managers: service invoices go out through the
// document-manager service as RPS texts, are settled by its consults (by
// handle, by integration code, by RPS number and series), discarded from it
// when they must be sent again, and mailed through it.
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_Categoria.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_NFeEnvio.h"
#include "edoc/U_eDoc_NFSeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

constexpr const char* kListaNFSe = R"SQL(
SELECT CASE WHEN NVL(NF.SITUACAO, 'D') IN ('P', 'D') THEN 1 ELSE 0 END SEL,
       NVL(NF.MODELO_DOCUMENTO, CP.MODELO_DOCUMENTO) MODELO, NF.ESPECIE, NF.SERIE_DOCUMENTO SERIE, NF.NUMERO_DOCUMENTO,
       SUBSTR(V.SITUACAO_NOTA, 1, 100) SITUACAO_NOTA, SUBSTR(V.MODO, 1, 100) MODO, NF.CATEGORIA,
       NF.ID_ENTIDADE_DEST, ENT.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, NF.NOME_DEST, NF.DATA_EMISSAO,
       NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,
       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,
       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO,
       NF.SEQUENCIAL_NOTA_SAIDA, NF.USUARIO_CRIACAO,
       (SELECT MIN(RT.SEQUENCIAL_TITULO_RECEBER) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT
         WHERE RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER,
       NF.ORIGEM, NF.SEQUENCIAL_NOTA, NF.LINHA_DIGITAVEL, V.PROTOCOLO, V.PROTOCOLO_CANCELAMENTO,
       NF.USUARIO_CANCELAMENTO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_NFE.VW_NFE2 V ON V.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  LEFT JOIN TALVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = :CHAVE)
 ORDER BY NF.ESPECIE, NF.SERIE_DOCUMENTO, NF.NUMERO_DOCUMENTO
)SQL";

// The fields the consults ask for, in this order; the reply carries them so.
constexpr const char* kCamposConsulta[] = {"nprotocolo",     "idintegracao",  "motivo", "situacao",
                                           "envemail",       "email",         "dtCancelamento",
                                           "dtAutorizacao",  "nrps",          "serie",  "nprotcanc"};

std::string CamposConsulta() {
  std::string s;
  for (const char* c : kCamposConsulta) s += (s.empty() ? "" : ",") + std::string(c);
  return s;
}

std::string MaiusculasNFSe(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string MinusculasNFSe(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string AparaNFSe(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool TemNenhum(const std::string& retorno) { return MaiusculasNFSe(retorno).find("NENHUM") != std::string::npos; }

std::vector<std::string> Divide(const std::string& texto, const std::string& delimitador) {
  std::vector<std::string> partes;
  if (delimitador.empty()) return {texto};
  size_t inicio = 0;
  for (size_t p; (p = texto.find(delimitador, inicio)) != std::string::npos; inicio = p + delimitador.size())
    partes.push_back(texto.substr(inicio, p - inicio));
  partes.push_back(texto.substr(inicio));
  return partes;
}

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::string atual;
  for (char c : texto) {
    if (c == '\r') continue;
    if (c == '\n') {
      linhas.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) linhas.push_back(atual);
  return linhas;
}

// The text between `inicio` (letter case ignored) and the next ")".
std::string Entre(const std::string& linha, const std::string& inicio) {
  const std::string minusc = MinusculasNFSe(linha);
  const size_t a = minusc.find(MinusculasNFSe(inicio));
  if (a == std::string::npos) return {};
  const size_t b = a + inicio.size();
  const size_t f = linha.find(')', b);
  return AparaNFSe(linha.substr(b, f == std::string::npos ? std::string::npos : f - b));
}

// The RPS series of an "already exists" line: "série(" as the manager writes it, or without the accent.
std::string SerieJaExiste(const std::string& linha) {
  for (const char* marca : {"série(", "SÉRIE(", "serie("}) {
    const std::string s = Entre(linha, marca);
    if (!s.empty()) return s;
  }
  return {};
}

}  // namespace

// --- the page ---------------------------------------------------------------------------------

void TF_eDoc_Frame::AbreListaNFSe(int chave) {
  Q_NFSe.Close();
  Q_NFSe.SQL().SetText(kListaNFSe);
  Q_NFSe.ParamByName("CHAVE").SetAsInteger(chave);
  Q_NFSe.Open();
  if (auto* f = Q_NFSe.FindField("VALOR_TOTAL")) f->DisplayFormat = "#,0.00";
}

void TF_eDoc_Frame::gerenciarNFSe(int chave) {
  MostraSomente(TabSheetNFSe);
  btnExportaRomaneioExcel->SetVisible(false);
  btnComprovante->SetVisible(false);
  Panel4->SetVisible(true);
  AbreListaNFSe(chave);
  if (Q_NFSe.IsEmpty()) {
    ui::MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
    return;
  }
  AbreParametros();
  ModoImpressaoOuOperacoes(600, "nfse");
  ShowModal();
}

std::string TF_eDoc_Frame::CidadeNFSe() {
  if (!Q_Parametros.Active()) AtualizaParametrosEdoc();
  return Q_Parametros.IsEmpty() ? std::string() : Q_Parametros.FieldByName("CIDADE").AsString();
}

std::string TF_eDoc_Frame::CnpjNFSe() {
  if (!Q_Parametros.Active()) AtualizaParametrosEdoc();
  return Q_Parametros.IsEmpty() ? std::string() : Q_Parametros.FieldByName("CNPJ").AsString();
}

std::string TF_eDoc_Frame::ImpressoraNFSe() {
  db::Query& p = Q_UsuarioPreferencias;
  if (!p.Active() || p.IsEmpty() || p.FieldByName("ID_ENTIDADE").IsNull()) return {};
  const db::Field& uso = p.FieldByName("UTILIZA_IMPRESSAO_EDOC");
  if (uso.IsNull() || uso.AsInteger() == 0 || uso.AsInteger() == 1) return {};
  return p.FieldByName("IMPRESSORA").AsString();
}

void TF_eDoc_Frame::MostraChaveNFSe(const std::string& numero) {
  std::unique_ptr<TF_eDocSetaChaveNFSe> dialogo(new TF_eDocSetaChaveNFSe(this));
  F_eDocSetaChaveNFSe = dialogo.get();
  dialogo->edNFSe->SetText(numero);
  struct Limpa {
    ~Limpa() { F_eDocSetaChaveNFSe = nullptr; }
  } limpa;
  dialogo->ShowModal();
}

void TF_eDoc_Frame::gerarNFSe(TNFe& nfe) {
  OpcoesTx2NFSe opcoes;
  opcoes.cidade = CidadeNFSe();
  opcoes.impressora = ImpressoraNFSe();
  MontaTx2NFSe(nfe, opcoes);
}

// --- the service's replies ----------------------------------------------------------------------

std::string TF_eDoc_Frame::ConsultaNFSe(const std::string& filtro, const char* visao) {
  return ConexaoManager().Consulta("/ManagerAPIWeb/nfse/consulta",
                                   "Campos=" + CamposConsulta() + "&" + visao + "=TspdNFSe&Filtro=" + filtro);
}

std::string TF_eDoc_Frame::HandleNFSe(double id_nota) {
  const std::string retorno =
      ConexaoManager().Consulta("/ManagerAPIWeb/nfse/consulta", "limite=1&Campos=handle&Visao=TspdNFSe&Filtro=cnpj=" +
                                                                    CnpjNFSe() + "+and+idintegracao=" +
                                                                    db::FormatNumber(id_nota));
  if (TemNenhum(retorno))
    throw std::runtime_error("NFSe não encontrada no Manager e-Doc! CNPJ " + CnpjNFSe() +
                             "Código Integração: " + db::FormatNumber(id_nota));
  validaException(retorno);
  return AparaNFSe(Divide(AparaNFSe(retorno), ConexaoManager().delimitador()).front());
}

TRetornoManager TF_eDoc_Frame::LeRetornoNFSe(const std::string& linha) {
  TRetornoManager r;
  r.retorno_completo = linha;
  const std::vector<std::string> campos = Divide(linha, ConexaoManager().delimitador());
  std::map<std::string, std::string> valor;
  for (size_t i = 0; i < std::size(kCamposConsulta); ++i)
    valor[kCamposConsulta[i]] = i < campos.size() ? AparaNFSe(campos[i]) : std::string();
  r.protocolo = valor["nprotocolo"];
  r.chaveAcesso = valor["idintegracao"];
  r.descricaoRetorno = valor["motivo"];
  r.descricaoSituacao = valor["situacao"];
  r.eMailEnviado = valor["envemail"];
  r.destinatariosEmail = valor["email"];
  r.dataCancelamento = valor["dtCancelamento"];
  r.dataAutorizacao = valor["dtAutorizacao"];
  r.numero_documento = valor["nrps"];
  r.serie_documento = valor["serie"];
  r.protocoloCancelamento = valor["nprotcanc"];
  r.situacao = SituacaoPalavraManager(r.descricaoSituacao, r.descricaoRetorno, false, false);
  if (!r.chaveAcesso.empty()) r.id_documento = NumeroOuPadrao(r.chaveAcesso, 0);
  const std::string palavra = MaiusculasNFSe(r.descricaoSituacao);
  if (palavra == "REGISTRADA" || palavra == "PENDENTE") r.situacao = "D";
  if (r.descricaoRetorno.empty()) r.descricaoRetorno = r.descricaoSituacao;
  return r;
}

void TF_eDoc_Frame::AplicaRetornoNFSe(const TRetornoManager& r) {
  if (r.id_documento <= 0)
    throw std::runtime_error("Retorno da NFSe " + r.numero_documento + " sem código de integração: " +
                             r.retorno_completo);
  const double id = r.id_documento;
  if (r.situacao == "A") {
    MarcaNFeAutorizada(id, "A", r.protocolo, r.dataAutorizacao);
  } else if (r.situacao == "G") {
    DenegaNFe(id);
  } else if (r.situacao == "C") {
    setarSituacaoNFeCancelada(id, r.protocoloCancelamento, r.dataCancelamento, "", false);
  } else if (r.situacao == "P") {
    MarcaNFeProcessamento(id);
  } else if (r.situacao == "D") {
    DescartaNFSe(id);
    MarcaNFeDigitacao(id);
  }
}

void TF_eDoc_Frame::DescartaNFSe(double id_nota) {
  try {
    const std::string handle = HandleNFSe(id_nota);
    const std::string retorno = ConexaoManager().Envia(
        "/ManagerAPIWeb/nfse/descarta", net::CorpoCampos({{"NomeCidade", "Talmiro", true}, {"handle", handle, true}}));
    validaException(retorno);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao descartar NFse do Manager e-Doc!") + e.what());
  }
}

// --- send ---------------------------------------------------------------------------------------

void TF_eDoc_Frame::EnviarNFSeFacade() {
  db::Query* selecao = &Q_NFeSelecionada;
  try {
    if (!ValidaSelecaoNFe("E")) return;
    if (!selecao->IsEmpty()) AntesOperacaoNFSe();
    RichProgresso->Clear();
    EnviarLoteNFSe(*selecao);
    exibirLog("", clLogPreto);
    BoletosAposEnvio(*selecao);
    RemarcaNotasProcessadas(*selecao);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
    RemarcaNotasProcessadas(*selecao);
  }
}

void TF_eDoc_Frame::EnviarLoteNFSe(db::Query& selecao) {
  exibirLog("Montando lote de envio NFSe...", clLogPreto);
  const std::string cidade = CidadeNFSe();
  std::vector<std::string> lote{"formato=tx2"};
  if (cidade != kCidadeNFSeTalmiro) lote.push_back("padrao=TecnoNFSe");
  lote.push_back("nomecidade=" + cidade);
  std::map<std::string, std::string> numeros;  // invoice id -> RPS number
  std::string ultimoNumero;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
    MarcaNFeProcessamento(id);
    if (db::Query* lista = DocumentoCorrente()) AtualizaNumeracaoNota(selecao, *lista);
    TNFe nfe;
    nfe.id_nota = static_cast<int>(id);
    gerarNFSe(nfe);
    lote.insert(lote.end(), nfe.NFe.begin(), nfe.NFe.end());
    ultimoNumero = selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
    numeros[db::FormatNumber(id)] = ultimoNumero;
    exibirLog("NFSe " + ultimoNumero + " adicionada ao lote.", clLogPreto);
  }
  exibirLog("Enviando Lote...aguardando retorno...", clLogPreto);
  const std::string resposta =
      ConexaoManager().Envia("/ManagerAPIWeb/nfse/envia", net::CorpoCampos({{"arquivo", TextoTx2(lote), true}}));
  const std::string& delimitador = ConexaoManager().delimitador();
  for (const std::string& recebida : Linhas(resposta)) {
    try {
      std::string linha = recebida;
      if (MaiusculasNFSe(linha).find("ESPDMANNFSEJAEXISTE") != std::string::npos) {
        // The RPS is in the manager already: its own record by number and series.
        linha = ConsultaNFSe("cnpj=" + CnpjNFSe() + "+and+nrps=" + Entre(linha, "rps(") +
                                 "+and+serie=" + SerieJaExiste(linha),
                             "Visao");
      } else {
        const std::vector<std::string> partes = Divide(linha, delimitador);
        const std::string handle = AparaNFSe(partes.front());
        if (handle.empty()) break;
        validaException(linha);
        // The invoice the line names by its integration code, else the batch's last.
        std::string numero = ultimoNumero;
        if (partes.size() > 1) {
          const auto it = numeros.find(AparaNFSe(partes[1]));
          if (it != numeros.end()) numero = it->second;
        }
        MostraChaveNFSe(numero);
        ConexaoManager().Envia("/ManagerAPIWeb/nfse/resolve",
                               net::CorpoCampos({{"NomeCidade", "TalmiroSP"}, {"Handle", handle}}));
        linha = ConsultaNFSe("handle=" + handle);
      }
      validaException(linha);
      const TRetornoManager retorno = LeRetornoNFSe(linha);
      AplicaRetornoNFSe(retorno);
      ExibeRetornoDocumento(retorno, "NFS-e");
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
      RemarcaNotasProcessadas(selecao);
    }
  }
}

// --- resolve ------------------------------------------------------------------------------------

void TF_eDoc_Frame::ResolverNFSeFacade() {
  db::Query* selecao = &Q_NFeSelecionada;
  try {
    if (!ValidaSelecaoNFe("R")) return;
    if (!selecao->IsEmpty()) AntesOperacaoNFSe();
    RichProgresso->Clear();
    ResolveNFSe(*selecao);
    exibirLog("", clLogPreto);
    RemarcaNotasProcessadas(*selecao);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
    RemarcaNotasProcessadas(*selecao);
  }
}

void TF_eDoc_Frame::ResolveNFSe(db::Query& selecao) {
  exibirLog("Resolvendo...", clLogPreto);
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    try {
      const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
      const std::string numero = selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
      exibirLog("NFSe " + numero, clLogPreto);
      exibirLog("Consultando primeira tentativa...", clLogPreto);
      std::string retorno = ConsultaNFSe("idintegracao=" + db::FormatNumber(id));
      validaException(retorno);
      if (TemNenhum(retorno)) {
        exibirLog("  NFSe não localizada...", clLogPreto);
        exibirLog("Consultando segunda tentativa......", clLogPreto);
        retorno = ConsultaNFSe("cnpj=" + CnpjNFSe() + "+and+nrps=" + numero + "+and+serie=" +
                                   selecao.FieldByName("SERIE_DOCUMENTO").AsString(),
                               "Visao");
        validaException(retorno);
      }
      if (!TemNenhum(retorno)) {
        exibirLog("Resolvendo NFSe...", clLogPreto);
        const TRetornoManager r = LeRetornoNFSe(AparaNFSe(retorno));
        AplicaRetornoNFSe(r);
        ExibeRetornoDocumento(r, "NFS-e");
      } else {
        MarcaNFeDigitacao(id);
        exibirLog("  NFSe não localizada, envie-a novamente...", clLogPreto);
      }
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
      RemarcaNotasProcessadas(selecao);
    }
  }
}

// --- status and e-mail --------------------------------------------------------------------------

void TF_eDoc_Frame::AtualizaStatusNFSe() {
  if (!btnAtualizaStatus->Enabled()) return;
  btnAtualizaStatus->SetEnabled(false);
  pnlStatusComunicacaoManager->SetVisible(false);
  lblAmbiente->SetCaption("Produção");
  comboModo->SetItemIndex(0);
  comboModo->SetEnabled(false);
  GroupBoxMotivoContingencia->SetVisible(false);
  lblSefaz->SetCaption("-");
  lblScan->SetCaption("-");
  TimerAtualizaStatus->SetEnabled(false);
}

bool TF_eDoc_Frame::verificaSelecaoReenviarEmailNFSe(db::DataSet& selecao) {
  std::string numeros;
  int quantidade = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    ++quantidade;
    const std::string s = selecao.FieldByName("SITUACAO").AsString();
    if (s != "A" && s != "C")
      numeros += (numeros.empty() ? "" : ",") + selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
  }
  selecao.First();
  if (!numeros.empty()) {
    ui::MessageDlg("Para a(s) NFSe(s) " + numeros +
                       " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de NFSes "
                       "Autorizadas ou Canceladas! ",
                   ui::mtWarning, ui::mbOK);
    return false;
  }
  if (quantidade == 0) {
    ui::MessageDlg("Atenção! Selecione uma NFS-e para prosseguir! ", ui::mtWarning, ui::mbOK);
    return false;
  }
  return true;
}

void TF_eDoc_Frame::gerenciaReenvioemailsNFSe(db::Query& selecao) {
  if (!verificaSelecaoReenviarEmailNFSe(selecao)) return;
  if (ui::MessageDlg("Deseja reenviar o email da NFS-e?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  RichProgresso->Clear();
  HabilitaBotoes(false, false);
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next())
      EnviaEmailNFSe(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(), selecao.FieldByName("NOME_DEST").AsString(),
                     db::FormatNumber(selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat()),
                     selecao.FieldByName("ID_ENTIDADE_DEST").AsFloat());
    selecao.First();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

