#include "services/RavexAutenticacao.h"

#include <cstdio>

#include "foundation/CamposJson.h"
#include "platform/net/Http.h"
#include "services/MonitoramentoApisul.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"
#include "platform/ui/Events.h"

namespace ravex {

namespace {
std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

std::string Inteiro(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

std::string TextoDoErro(TF_IntegracaoMonitoramentoViagens& tela, const std::exception& e) {
  return tela.UltimaResposta().empty() ? std::string(e.what()) : tela.UltimaResposta();
}

long StatusDoErro(const std::exception& e) {
  const auto* h = dynamic_cast<const net::HttpError*>(&e);
  return h ? h->status() : 0;
}

std::string AutenticaRavex(TF_IntegracaoMonitoramentoViagens& tela, double idApi, const std::string& recurso) {
  // The form's login is the one of layouts P and X; X sends the password grant.
  const std::string layout = tela.vLayout;
  tela.vLayout = "X";
  bool ok = false;
  try {
    ok = tela.Autenticacao(idApi, recurso);
  } catch (...) {
    tela.vLayout = layout;
    throw;
  }
  tela.vLayout = layout;
  return ok ? tela.accessToken : std::string();
}

std::vector<Linha> Consulta(db::Connection& c, const std::string& sql, const db::Params& params) {
  db::Statement s = c.Prepare(sql);
  s.BindAll(params);
  std::vector<Linha> r;
  while (s.Step()) {
    Linha l;
    for (int i = 0; i < s.ColumnCount(); ++i) l[Maiusculas(s.ColumnName(i))] = s.Column(i);
    r.push_back(std::move(l));
  }
  return r;
}

std::string Texto(const Linha& l, const char* coluna) {
  const auto it = l.find(Maiusculas(coluna));
  return it == l.end() || it->second.IsNull() ? std::string() : it->second.AsString();
}

bool Nulo(const Linha& l, const char* coluna) {
  return Texto(l, coluna).find_first_not_of(' ') == std::string::npos;
}

std::string ComPonto(const Linha& l, const char* coluna) {
  return Substitui(Texto(l, coluna), ",", ".");
}

std::string DataIso(db::TDateTime t) {
  const db::DateParts p = db::DecodeDateTime(t);
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.year, p.month, p.day, p.hour, p.minute,
                p.second, p.msec);
  return b;
}

std::string DataIso(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S.000Z", &local);
  return b;
}

bool RecursoRavex(TF_IntegracaoMonitoramentoViagens& tela, double idApi, const std::string& recurso,
                  const std::string& passo, bool aborta, TParametrosIntegracao& p) {
  if (aborta) {
    p = tela.RecursoDoPasso(idApi, recurso, passo);
    return true;
  }
  p = tela.ParametrosIntegracao(idApi, recurso);
  if (p.usuario.empty() || p.senha.empty()) {
    tela.Falha(999, passo, "", "Autenticação Pendente");
    tela.exibirLog("Atenção, recurso login não parametrizado no Console de Integração", kCorMonitoramentoVermelho);
  } else if (p.nome_recurso != Maiusculas(recurso)) {
    tela.Falha(999, passo, "", "Recurso Pendente");
    tela.exibirLog("Atenção, recurso " + recurso + " não parametrizado na API " + Inteiro(idApi) +
                       ", verifique no console de Integração.",
                   kCorMonitoramentoVermelho);
  } else {
    return true;
  }
  tela.vErro = true;
  return false;
}

bool Sucesso(long status, const std::string& texto) {
  return status == 200 && getCamposJsonString(texto, "success") == "true";
}

std::string Substitui(std::string s, const std::string& de, const std::string& para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

}  // namespace ravex
